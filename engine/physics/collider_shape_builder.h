#pragma once
// Turns a collider's shapes, given in the collider object's local space, into Box2D fixtures on a body.
// The collider's transform (with its scale) and offset are folded into one matrix to the body's space,
// so scaled and rotated children come out right. Degenerate shapes (a zero radius, a flat polygon,
// points on top of each other) are skipped with a warning rather than handed to Box2D, which would
// assert on them.
#include <box2d/b2_fixture.h>
#include <vector>

#include "engine/core/math.h"

class b2Body;

namespace engine {

class ColliderShapeBuilder {
public:
    ColliderShapeBuilder(b2Body& body, const b2FixtureDef& base, const Affine2& toBody,
                         std::vector<b2Fixture*>& out, const char* owner);

    void AddCircle(Vec2 center, float radius);
    // Convex or concave; concave outlines are cut into convex pieces. `radius` rounds the corners.
    void AddPolygon(const std::vector<Vec2>& outline, float radius = 0);
    // An open chain of edges. One-sided chains collide only with what lies to the left of the path's
    // direction (above a path drawn left to right); two-sided ones with both sides.
    void AddChain(const std::vector<Vec2>& path, bool oneSided, float radius = 0);

    // How much lengths grow from local to body space (the larger axis scale).
    float LengthScale() const;

private:
    Vec2 ToBody(Vec2 local) const { return _toBody.Apply(local); }
    void AddConvexPiece(const std::vector<Vec2>& bodyPoints, float radius);
    void Create(const b2Shape& shape);

    b2Body& _body;
    b2FixtureDef _def;
    Affine2 _toBody;
    std::vector<b2Fixture*>& _out;
    const char* _owner;
};

}  // namespace engine
