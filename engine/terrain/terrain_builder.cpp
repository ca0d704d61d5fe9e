/*
 * Turns a path of local points into a textured ground fill, a strip of edge texture along the path
 * and an edge collider. Rebuild is the centre: it makes both meshes, raises the mesh version and
 * passes the path to the collider. Awake finds or adds the collider and then rebuilds. The setters
 * only store values, so a change shows up only after the next Rebuild. Mesh positions are local,
 * but the fill's texture coordinates come from world positions at the time of the build.
 */
#include "engine/terrain/terrain_builder.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/polygon_decomposition.h"

namespace engine {
namespace {

// Points closer than this to the last one kept are left out of the edge strip, since a segment of
// almost no length gives no usable direction for a normal.
constexpr float kSamePoint = 1e-5f;
// Sharp corners would push the strip's outer edge far out; a miter longer than this many half-heights
// is cut short.
constexpr float kMaxMiter = 2.0f;

// Turns the unit direction a quarter turn counter-clockwise: a path running right, (1, 0), gets
// the normal (0, 1). The strip's upper side is therefore on top only when the path runs from left
// to right.
Vec2 LeftNormal(Vec2 from, Vec2 to) {
    Vec2 d = (to - from).Normalized();
    return {-d.y, d.x};
}

}  // namespace

VR_REGISTER_COMPONENT(TerrainBuilder);

// Lists the settings only; the meshes and the collider are derived from them by Rebuild.
void TerrainBuilder::Fields(FieldVisitor& v) {
    v("points", _points);
    v("fillBottom", _fillBottom);
    v("fillTexture", _fillTexture);
    v("fillTileSize", _fillTileSize);
    v("fillColor", _fillColor);
    v("fillSortingOrder", _fillSortingOrder);
    v("edgeTexture", _edgeTexture);
    v("edgeHeight", _edgeHeight);
    v("edgeTileLength", _edgeTileLength);
    v("edgeOffset", _edgeOffset);
    v("edgeColor", _edgeColor);
    v("edgeSortingOrder", _edgeSortingOrder);
    v("friction", _friction);
    v("bounciness", _bounciness);
}

void TerrainBuilder::Awake() {
    _collider = GetComponent<EdgeCollider2D>();
    if (!_collider) _collider = gameObject().AddComponent<EdgeCollider2D>();
    Rebuild();
}

void TerrainBuilder::SetPoints(std::vector<Vec2> points) {
    _points = std::move(points);
}

void TerrainBuilder::SetFillBottom(float localY) {
    _fillBottom = localY;
}

void TerrainBuilder::Rebuild() {
    BuildFill();
    BuildEdge();
    ++_meshVersion;
    UpdateCollider();
}

// World-based coordinates let the pattern run on across neighbouring pieces with the same tile
// size. With a tile of 2, the world point (3, -1) gets (1.5, 0.5). A size of zero or less counts
// as 1.
MeshVertex TerrainBuilder::FillVertex(Vec2 local, const Affine2& toWorld) const {
    const Vec2 world = toWorld.Apply(local);
    const float tile = _fillTileSize > 0 ? _fillTileSize : 1.0f;
    // Picture rows run downwards, world y upwards.
    return MeshVertex{local, {world.x / tile, -world.y / tile}, _fillColor};
}

void TerrainBuilder::BuildFill() {
    _fill.Clear();
    _fill.texture = _fillTexture;
    _fill.sortingOrder = _fillSortingOrder;
    if (_points.size() < 2) return;
    const Affine2 toWorld = transform().LocalToWorld();
    std::vector<Vec2> outline = _points;
    // Closes the path into a polygon by going down under its last point and back under its first:
    // (0, 1), (4, 2) with a bottom of -3 adds (4, -3) and (0, -3).
    outline.push_back({_points.back().x, _fillBottom});
    outline.push_back({_points.front().x, _fillBottom});
    if (TriangulatePolygon(outline, _fill.indices)) {
        _fill.vertices.reserve(outline.size());
        // The indices count along the outline, so the vertices must be added in that same order.
        for (Vec2 p : outline) _fill.vertices.push_back(FillVertex(p, toWorld));
        return;
    }
    // A path that doubles back or dips below the bottom has no clean outline; vertical strips from
    // each stretch of path down to the bottom still cover the ground.
    if (!_warnedFill) {
        Log::Warning("Terrain ", gameObject().Path(), ": the fill outline crosses itself; filled in strips");
        _warnedFill = true;
    }
    _fill.Clear();
    BuildStripFill(toWorld);
}

// Puts the top and bottom vertex of point i at 2i and 2i + 1, so neighbouring stretches share a
// pair. Three points give 6 vertices and 12 indices, the second stretch using 2, 3, 4 and 3, 5, 4.
void TerrainBuilder::BuildStripFill(const Affine2& toWorld) {
    const int n = static_cast<int>(_points.size());
    _fill.vertices.reserve(static_cast<size_t>(2 * n));
    for (Vec2 p : _points) {
        _fill.vertices.push_back(FillVertex(p, toWorld));
        _fill.vertices.push_back(FillVertex({p.x, _fillBottom}, toWorld));
    }
    for (int i = 0; i + 1 < n; ++i) {
        const int top = 2 * i, bottom = 2 * i + 1, nextTop = 2 * i + 2, nextBottom = 2 * i + 3;
        _fill.indices.insert(_fill.indices.end(), {top, bottom, nextTop, bottom, nextBottom, nextTop});
    }
}

void TerrainBuilder::BuildEdge() {
    _edge.Clear();
    _edge.texture = _edgeTexture;
    _edge.sortingOrder = _edgeSortingOrder;
    if (_edgeHeight <= 0) return;
    std::vector<Vec2> path;
    path.reserve(_points.size());
    for (Vec2 p : _points) {
        if (path.empty() || Vec2::Distance(path.back(), p) > kSamePoint) path.push_back(p);
    }
    const int n = static_cast<int>(path.size());
    // Tested on the filtered path: several points in one place leave a single one, which has no
    // direction.
    if (n < 2) return;
    const float half = _edgeHeight * 0.5f;
    const float tileLength = _edgeTileLength > 0 ? _edgeTileLength : 1.0f;
    // Length is measured along the path itself, not along the mitred sides, so both vertices of a
    // pair get the same u. With a tile length of 2, a point 3 units along gets 1.5.
    float along = 0;
    _edge.vertices.reserve(static_cast<size_t>(2 * n));
    for (int i = 0; i < n; ++i) {
        Vec2 normal;
        if (i == 0) {
            normal = LeftNormal(path[0], path[1]);
        } else if (i == n - 1) {
            normal = LeftNormal(path[n - 2], path[n - 1]);
        } else {
            // Miter: the strip keeps its width across the corner.
            Vec2 before = LeftNormal(path[i - 1], path[i]), after = LeftNormal(path[i], path[i + 1]);
            Vec2 mid = (before + after).Normalized();
            if (mid == Vec2{}) mid = after;  // the path turns straight back
            // The dot product is the cosine of half the turn, and dividing by it keeps the width
            // even: a 90 degree corner gives 0.707 and a factor of 1.41. Turns sharper than 120
            // degrees fall below 0.5 and are held at a factor of 2.
            float cosine = std::max(Vec2::Dot(mid, after), 1.0f / kMaxMiter);
            normal = mid * (1.0f / cosine);
        }
        if (i > 0) along += Vec2::Distance(path[i - 1], path[i]);
        const float u = along / tileLength;
        // With a height of 1 and an offset of 0.2 the strip reaches from 0.7 on the left of the
        // path to 0.3 on its right.
        _edge.vertices.push_back({path[i] + normal * (_edgeOffset + half), {u, 0}, _edgeColor});
        _edge.vertices.push_back({path[i] + normal * (_edgeOffset - half), {u, 1}, _edgeColor});
    }
    for (int i = 0; i + 1 < n; ++i) {
        const int top = 2 * i, bottom = 2 * i + 1, nextTop = 2 * i + 2, nextBottom = 2 * i + 3;
        _edge.indices.insert(_edge.indices.end(), {top, bottom, nextTop, bottom, nextBottom, nextTop});
    }
}

void TerrainBuilder::UpdateCollider() {
    // Rebuilt before it woke (a chunk that starts inactive): use the scene's collider if it has one;
    // waking adds one otherwise.
    if (!_collider) _collider = GetComponent<EdgeCollider2D>();
    if (!_collider) return;
    // Works on a copy of the collider's current material, so properties other than friction and
    // bounciness keep their values.
    PhysicsMaterial2D material = _collider->material();
    material.friction = _friction;
    material.bounciness = _bounciness;
    _collider->SetMaterial(material);
    _collider->SetOneSided(true);
    _collider->SetPoints(_points);
}

// Uses the stored points and the transform as they are now, which may be ahead of the last rebuilt
// mesh. Old contents of out are dropped.
void TerrainBuilder::GetWorldPoints(std::vector<Vec2>& out) const {
    out.clear();
    const Affine2 toWorld = transform().LocalToWorld();
    for (Vec2 p : _points) out.push_back(toWorld.Apply(p));
}

Vec2 TerrainBuilder::WorldPoint(int index) const {
    // An index outside the path, including any index on an empty one, yields the origin instead of
    // reading past the points.
    if (index < 0 || index >= pointCount()) return origin().xy();
    return transform().TransformPoint(_points[static_cast<size_t>(index)]);
}

}  // namespace engine
