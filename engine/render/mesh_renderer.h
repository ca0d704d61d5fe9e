#pragma once
// Draws every mesh of the MeshSource component on the same object (a terrain chunk's fill and edge),
// with its picture repeated across the mesh. The cut-up geometry is kept until the source reports a
// new MeshVersion.
#include <SDL.h>

#include <vector>

#include "engine/core/component.h"
#include "engine/render/filter_mode.h"
#include "engine/render/render_registry.h"
#include "engine/render/tiled_mesh.h"
#include "engine/render/triangle_bands.h"

namespace engine {

struct BakedTexture;
struct DrawContext;
struct TextureRaster;
class MeshSource;

class MeshRenderer : public Component, public RegistryEntry {
    VR_COMPONENT(MeshRenderer)
public:
    int sortingLayer = 0;
    int sortingOrder = 0;  // each mesh adds its own sortingOrder to this
    Color color{1, 1, 1, 1};
    FilterMode filter = FilterMode::Bilinear;

    void Fields(FieldVisitor& v) override {
        v("sortingLayer", sortingLayer);
        v("sortingOrder", sortingOrder);
        v("color", color);
        v("filter", filter);
    }
    void OnEnable() override;
    void OnDisable() override;

    MeshSource* source() const;
    int MeshCount() const;
    int MeshSortingOrder(int index) const;
    void Draw(DrawContext& ctx, int meshIndex);
    // Adds the window rectangles mesh `meshIndex` fills with fully covered pixels when it is drawn this
    // frame (the ground's fill, over the layers behind it), as far as its picture is at hand already.
    void AddCovers(DrawContext& ctx, int meshIndex, std::vector<SDL_Rect>& covers);
    // Cuts the meshes up now and asks for their pictures at the size they will be drawn (a level's
    // chunks, while the loader covers the screen), so a chunk that comes in later rasterises nothing.
    void Prefetch(DrawContext& ctx);
    // Times the geometry was cut up again (for tests: once per mesh version).
    long rebuilds() const { return _rebuilds; }
    Bounds bounds() const;

private:
    void Refresh(MeshSource& source);
    // Whether the mesh's box meets the part of the world on screen.
    bool InView(const DrawContext& ctx, const TiledGeometry& g) const;
    // The mesh in one colour, drawn from a copy of its picture with the colour baked in; `under` is the
    // picture's mean colour, tinted, laid under an opaque mesh's triangles.
    void DrawBaked(DrawContext& ctx, const TiledGeometry& g, const BakedTexture& baked, SDL_Color under,
                   const Affine2& m, int outputW, int outputH);
    // The visible triangles of ctx (a mesh with see-through rows), from `baked`'s pictures.
    void DrawStrip(DrawContext& ctx, const BakedTexture& baked, int outputW, int outputH);
    std::vector<TiledGeometry> _geometry;
    std::vector<SDL_Vertex> _grown;    // opaque meshes: each visible triangle, grown over its seams
    std::vector<SDL_Vertex> _under;    // opaque meshes: the visible triangles in the picture's mean colour
    std::vector<TriangleBand> _bands;  // meshes with see-through rows: one triangle's rectangles
    unsigned _version = 0;
    bool _built = false;
    long _rebuilds = 0;
};

}  // namespace engine
