#pragma once
// SDL draws textured triangles with texture coordinates from 0 to 1 only; it does not repeat a picture.
// A mesh whose coordinates run past 1 (a terrain fill tiling its rock picture) is therefore cut along
// the tile borders into pieces that each lie inside one tile, with coordinates brought back into 0..1.
#include <vector>

#include "engine/platform/screen.h"
#include "engine/render/bounds.h"
#include "engine/render/mesh.h"

namespace engine {

struct TiledVertex {
    Vec2 position;  // local units
    Vec2 uv;        // 0..1 within one repeat of the picture
    Color color;
};

// An upright rectangle of the mesh inside one tile, with an upright part of the picture on it. The
// software renderer copies these as pictures, many times faster than it fills triangles.
struct TileRect {
    Rect local;      // local units, lower left corner at (x, y)
    Vec2 uvTopLeft;  // 0..1
    Vec2 uvBottomRight;
    Color color;
};

struct TiledGeometry {
    std::vector<TiledVertex> vertices;
    std::vector<int> indices;
    std::vector<TileRect> rects;  // the rest of the mesh, besides the triangles
    Vec2 unitsPerTile{1, 1};      // local units covered by one repeat of the picture along u and v
    Bounds localBounds;
    // Every vertex and rectangle of one colour (a terrain's tint): drawers may bake it into the picture.
    bool oneColor = true;
    Color color{1, 1, 1, 1};
    bool empty() const { return indices.empty() && rects.empty(); }
};

// Replaces `out` with the tile-cut form of `mesh`. Broken triangles (indices out of range) are
// skipped; a triangle spanning an absurd number of tiles is skipped too, with a warning.
void BuildTiledGeometry(const Mesh& mesh, TiledGeometry& out);

}  // namespace engine
