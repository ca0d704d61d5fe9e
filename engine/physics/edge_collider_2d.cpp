/*
 * Holds a path of points and passes it to the shape builder as a chain, refreshing the shapes when
 * a setter changes it.
 */
#include "engine/physics/edge_collider_2d.h"

#include "engine/physics/collider_shape_builder.h"

namespace engine {

VR_REGISTER_COMPONENT(EdgeCollider2D);

void EdgeCollider2D::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("points", _points);
    v("edgeRadius", _edgeRadius);
    v("oneSided", _oneSided);
}

void EdgeCollider2D::BuildShapes(ColliderShapeBuilder& builder) const {
    builder.AddChain(_points, _oneSided, _edgeRadius);
}

// Unlike the other setters, this one does not compare first, so passing the same points again
// still remakes the shapes.
void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    _points = std::move(points);
    Refresh();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
    if (radius == _edgeRadius) return;
    _edgeRadius = radius;
    Refresh();
}

void EdgeCollider2D::SetOneSided(bool oneSided) {
    if (oneSided == _oneSided) return;
    _oneSided = oneSided;
    Refresh();
}

}  // namespace engine
