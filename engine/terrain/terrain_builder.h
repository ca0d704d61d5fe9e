#pragma once
// Ground from a point path: a filled body under the path down to a bottom line, an edge strip that
// follows the path (grass, a kerb), and a one-sided EdgeCollider2D along the path that holds up what
// comes from above.
//
// The path is in the object's local space, drawn left to right. The fill's texture is tiled in world
// units (`fillTileSize` world units per picture), so neighbouring chunks join without a seam; the edge
// strip's picture repeats every `edgeTileLength` units along the path and spans `edgeHeight` across it,
// centred on the path and shifted outwards by `edgeOffset` (a negative offset sinks it into the ground,
// so that the surface line drawn in the picture lies on the path the wheels roll on).
//
// Rebuild() regenerates both meshes and the collider at once; it runs when the component wakes and
// whenever asked (after SetFillBottom or SetPoints). Meshes: index 0 the fill, index 1 the edge.
//
// Designer fields: "points" [[x, y], ...], "fillBottom" (local y), "fillTexture", "fillTileSize",
// "fillColor", "fillSortingOrder", "edgeTexture", "edgeHeight", "edgeTileLength", "edgeOffset",
// "edgeColor", "edgeSortingOrder", "friction", "bounciness".
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace engine {

class EdgeCollider2D;

class TerrainBuilder : public Component, public MeshSource {
    VR_COMPONENT(TerrainBuilder)
public:
    static constexpr int kFillMesh = 0;
    static constexpr int kEdgeMesh = 1;

    void Fields(FieldVisitor& v) override;
    void Awake() override;

    void Rebuild();

    const std::vector<Vec2>& points() const { return _points; }
    void SetPoints(std::vector<Vec2> points);  // takes effect at the next Rebuild
    float fillBottom() const { return _fillBottom; }
    void SetFillBottom(float localY);  // takes effect at the next Rebuild

    // Where the chunk stands: its object's world position.
    Vec3 origin() const { return transform().position(); }
    // The path in world space, for streaming and placing things on the ground.
    void GetWorldPoints(std::vector<Vec2>& out) const;
    Vec2 WorldPoint(int index) const;
    int pointCount() const { return static_cast<int>(_points.size()); }

    EdgeCollider2D* edgeCollider() const { return _collider; }

    int MeshCount() const override { return 2; }
    const Mesh& GetMesh(int index) const override { return index == kEdgeMesh ? _edge : _fill; }
    unsigned MeshVersion() const override { return _meshVersion; }

private:
    void BuildFill();
    void BuildEdge();
    void BuildStripFill(const Affine2& toWorld);
    MeshVertex FillVertex(Vec2 local, const Affine2& toWorld) const;
    void UpdateCollider();

    std::vector<Vec2> _points{{-5, 0}, {5, 0}};
    float _fillBottom = -5.0f;
    std::string _fillTexture;
    float _fillTileSize = 4.0f;
    Color _fillColor = Color::White();
    int _fillSortingOrder = 0;
    std::string _edgeTexture;
    float _edgeHeight = 0.5f;
    float _edgeTileLength = 2.0f;
    float _edgeOffset = 0.0f;
    Color _edgeColor = Color::White();
    int _edgeSortingOrder = 1;
    float _friction = 0.8f;
    float _bounciness = 0.0f;

    Mesh _fill;
    Mesh _edge;
    unsigned _meshVersion = 0;
    EdgeCollider2D* _collider = nullptr;
    bool _warnedFill = false;
};

}  // namespace engine
