/*
 * Passes an outline of local points to the shape builder as a polygon, and refreshes the collider
 * whenever the outline is replaced from code.
 */
#include "engine/physics/polygon_collider_2d.h"

#include "engine/physics/collider_shape_builder.h"

namespace engine {

VR_REGISTER_COMPONENT(PolygonCollider2D);

void PolygonCollider2D::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("points", _points);
}

void PolygonCollider2D::BuildShapes(ColliderShapeBuilder& builder) const {
    builder.AddPolygon(_points);
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    _points = std::move(points);
    Refresh();
}

}  // namespace engine
