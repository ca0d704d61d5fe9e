/*
 * Describes a rectangle to the shape builder, and has the fixtures rebuilt when its size or edge
 * radius really changes.
 */
#include "engine/physics/box_collider_2d.h"

#include "engine/physics/collider_shape_builder.h"

namespace engine {

VR_REGISTER_COMPONENT(BoxCollider2D);

void BoxCollider2D::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("size", _size);
    v("edgeRadius", _edgeRadius);
}

void BoxCollider2D::BuildShapes(ColliderShapeBuilder& builder) const {
    // Size (2, 1) gives corners from (-1, -0.5) to (1, 0.5), listed counter-clockwise; the offset
    // comes in through the builder's transform.
    const float hx = _size.x * 0.5f, hy = _size.y * 0.5f;
    builder.AddPolygon({{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}, _edgeRadius);
}

void BoxCollider2D::SetSize(Vec2 size) {
    if (size == _size) return;
    _size = size;
    Refresh();
}

void BoxCollider2D::SetEdgeRadius(float radius) {
    if (radius == _edgeRadius) return;
    _edgeRadius = radius;
    Refresh();
}

}  // namespace engine
