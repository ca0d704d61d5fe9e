#pragma once
// A polygon from an outline of local points, of either winding. Concave outlines are cut into convex
// pieces; an outline that crosses itself gives no shape (and a warning). Designer fields (besides
// Collider's): "points" [[x, y], ...].
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class PolygonCollider2D : public Collider {
    VR_COMPONENT(PolygonCollider2D)
public:
    void Fields(FieldVisitor& v) override;

    const std::vector<Vec2>& points() const { return _points; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildShapes(ColliderShapeBuilder& builder) const override;

private:
    std::vector<Vec2> _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
