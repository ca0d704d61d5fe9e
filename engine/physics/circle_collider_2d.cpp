/*
 * Describes a circle to the shape builder, and rebuilds its fixtures when the radius changes.
 */
#include "engine/physics/circle_collider_2d.h"

#include "engine/physics/collider_shape_builder.h"

namespace engine {

VR_REGISTER_COMPONENT(CircleCollider2D);

void CircleCollider2D::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("radius", _radius);
}

void CircleCollider2D::BuildShapes(ColliderShapeBuilder& builder) const {
    // Centred on the origin because MakeFixtures already puts the offset into the builder's
    // transform.
    builder.AddCircle({0, 0}, _radius);
}

void CircleCollider2D::SetRadius(float radius) {
    if (radius == _radius) return;
    _radius = radius;
    Refresh();
}

}  // namespace engine
