#pragma once
// A circle. Designer fields (besides Collider's): "radius" (local units; the larger axis scale of the
// object scales it).
#include "engine/physics/collider.h"

namespace engine {

class CircleCollider2D : public Collider {
    VR_COMPONENT(CircleCollider2D)
public:
    void Fields(FieldVisitor& v) override;

    float radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    void BuildShapes(ColliderShapeBuilder& builder) const override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
