#pragma once
// An open line of edges through local points (Box2D chain shapes, so bodies roll over the joints
// without catching on them). Two-sided by default; a one-sided edge collides only with what lies to
// the left of the path's direction, which is above it for a path drawn left to right (ground), and
// lets what comes from below pass.
//
// Designer fields (besides Collider's): "points" [[x, y], ...], "edgeRadius", "oneSided".
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class EdgeCollider2D : public Collider {
    VR_COMPONENT(EdgeCollider2D)
public:
    void Fields(FieldVisitor& v) override;

    const std::vector<Vec2>& points() const { return _points; }
    void SetPoints(std::vector<Vec2> points);
    float edgeRadius() const { return _edgeRadius; }
    void SetEdgeRadius(float radius);
    bool oneSided() const { return _oneSided; }
    void SetOneSided(bool oneSided);

protected:
    void BuildShapes(ColliderShapeBuilder& builder) const override;

private:
    std::vector<Vec2> _points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    float _edgeRadius = 0.0f;
    bool _oneSided = false;
};

}  // namespace engine
