/*
 * Each Add method maps its points into body space, drops those that nearly coincide, checks what
 * is left and hands finished Box2D shapes to Create, which puts a fixture on the body and lists it
 * for the collider. One outline or path can therefore give several fixtures, or none. Input that
 * fails a check leaves a warning in the log and the collider's other shapes go ahead.
 */
#include "engine/physics/collider_shape_builder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/polygon_decomposition.h"

namespace engine {
namespace {

constexpr float kMinimumRadius = 1e-4f;
// Box2D welds polygon corners closer than half a linear slop and refuses chain links shorter than one.
constexpr float kMinimumChainLink = 2.0f * b2_linearSlop;
constexpr float kMinimumPieceArea = 1e-6f;

bool MirrorsSpace(const Affine2& m) {
    return m.a * m.d - m.b * m.c < 0;
}

}  // namespace

ColliderShapeBuilder::ColliderShapeBuilder(b2Body& body, const b2FixtureDef& base, const Affine2& toBody,
                                           std::vector<b2Fixture*>& out, const char* owner)
    : _body(body), _def(base), _toBody(toBody), _out(out), _owner(owner) {}

// Rotation does not change the lengths of (a, b) and (c, d), so they are the two axis scales:
// scales 2 and 3 give 3 at any angle. One number must do, because a Box2D radius cannot stretch
// into an ellipse.
float ColliderShapeBuilder::LengthScale() const {
    float sx = std::sqrt(_toBody.a * _toBody.a + _toBody.b * _toBody.b);
    float sy = std::sqrt(_toBody.c * _toBody.c + _toBody.d * _toBody.d);
    return std::max(sx, sy);
}

void ColliderShapeBuilder::Create(const b2Shape& shape) {
    // CreateFixture clones the shape, so callers may pass one from their stack; the pointer left
    // in _def is replaced before its next use.
    _def.shape = &shape;
    _out.push_back(_body.CreateFixture(&_def));
}

void ColliderShapeBuilder::AddCircle(Vec2 center, float radius) {
    float r = radius * LengthScale();
    // Written as a negated >= so that a NaN radius is refused along with zero and negative ones.
    if (!(r >= kMinimumRadius)) {
        Log::Warning(_owner, ": a circle of radius ", r, " is too small to collide; skipped");
        return;
    }
    b2CircleShape circle;
    circle.m_p = ToB2(ToBody(center));
    circle.m_radius = r;
    Create(circle);
}

void ColliderShapeBuilder::AddConvexPiece(const std::vector<Vec2>& points, float radius) {
    // The count is tested before the copy below, which would otherwise overrun the fixed vertex
    // array.
    if (points.size() < 3 || points.size() > static_cast<size_t>(b2_maxPolygonVertices) ||
        std::fabs(PolygonSignedArea(points)) < kMinimumPieceArea) {
        Log::Warning(_owner, ": a flat polygon piece cannot collide; skipped");
        return;
    }
    b2Vec2 vertices[b2_maxPolygonVertices];
    for (size_t i = 0; i < points.size(); ++i) vertices[i] = ToB2(points[i]);
    b2PolygonShape polygon;
    polygon.Set(vertices, static_cast<int32>(points.size()));
    polygon.m_radius = std::max(b2_polygonRadius, radius);
    Create(polygon);
}

void ColliderShapeBuilder::AddPolygon(const std::vector<Vec2>& outline, float radius) {
    std::vector<Vec2> points;
    points.reserve(outline.size());
    for (Vec2 p : outline) {
        Vec2 q = ToBody(p);
        if (points.empty() || Vec2::Distance(points.back(), q) > b2_linearSlop) points.push_back(q);
    }
    // An outline closed by repeating its first corner loses the repeat: a square given as five
    // points goes on with four.
    while (points.size() > 1 && Vec2::Distance(points.front(), points.back()) <= b2_linearSlop)
        points.pop_back();
    if (points.size() < 3 || std::fabs(PolygonSignedArea(points)) < kMinimumPieceArea) {
        Log::Warning(_owner, ": a polygon needs three corners around some area; skipped");
        return;
    }
    float r = radius * LengthScale();
    std::vector<std::vector<Vec2>> pieces;
    if (!DecomposeIntoConvexPieces(points, b2_maxPolygonVertices, pieces)) {
        Log::Warning(_owner, ": the polygon's outline crosses itself; skipped");
        return;
    }
    for (const auto& piece : pieces) AddConvexPiece(piece, r);
}

void ColliderShapeBuilder::AddChain(const std::vector<Vec2>& path, bool oneSided, float radius) {
    std::vector<b2Vec2> points;
    points.reserve(path.size());
    for (Vec2 p : path) {
        b2Vec2 q = ToB2(ToBody(p));
        if (points.empty() || b2Distance(points.back(), q) > kMinimumChainLink) points.push_back(q);
    }
    if (points.size() < 2) {
        Log::Warning(_owner, ": an edge needs two points apart from each other; skipped");
        return;
    }
    float r = std::max(b2_polygonRadius, radius * LengthScale());
    // A one-sided path of two points goes on to become a chain, since this edge collides from both
    // sides.
    if (!oneSided && points.size() == 2) {
        b2EdgeShape edge;
        edge.SetTwoSided(points[0], points[1]);
        edge.m_radius = r;
        Create(edge);
        return;
    }
    // Box2D's chains collide on the right of their direction. A one-sided path solid to its left is
    // therefore handed over reversed (a mirroring scale swaps the sides once more); a two-sided path
    // becomes one chain each way, which keeps the seamless rolling over the joints of a chain.
    bool reverse = !MirrorsSpace(_toBody);
    auto addChain = [&](bool reversed) {
        if (reversed) std::reverse(points.begin(), points.end());
        const size_t n = points.size();
        // The neighbours beyond both ends continue the end links straight on, so Box2D sees no
        // corner there: (0,0) to (1,0) gets (-1,0) before and (2,0) after.
        b2Vec2 before = points[0] + (points[0] - points[1]);
        b2Vec2 after = points[n - 1] + (points[n - 1] - points[n - 2]);
        b2ChainShape chain;
        chain.CreateChain(points.data(), static_cast<int32>(n), before, after);
        chain.m_radius = r;
        Create(chain);
    };
    addChain(reverse);
    // The lambda reverses `points` in place, so reversing once more gives the direction opposite
    // to the first chain, whichever way that one ran.
    if (!oneSided) addChain(true);
}

}  // namespace engine
