#pragma once
// Triangle meshes in an object's local space, drawn with a tiled texture (terrain fills and edges).
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct MeshVertex {
    Vec2 position;  // local units
    Vec2 uv;  // texture coordinates; values above 1 tile the texture; v grows downwards, like the picture's
              // rows
    Color color{1, 1, 1, 1};
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;  // three per triangle
    std::string texture;       // resource path of the picture
    int sortingOrder = 0;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

// A component that provides meshes for drawing (the terrain builder gives its fill and its edge strip).
class MeshSource {
public:
    virtual ~MeshSource() = default;
    virtual int MeshCount() const = 0;
    virtual const Mesh& GetMesh(int index) const = 0;
    // Bumped whenever a mesh changes, so drawing caches can notice.
    virtual unsigned MeshVersion() const = 0;
};

}  // namespace engine
