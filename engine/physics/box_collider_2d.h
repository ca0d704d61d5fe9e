#pragma once
// A rectangle centred on the offset. Designer fields (besides Collider's): "size" [w, h],
// "edgeRadius" (rounds the corners and grows the box by that much all round).
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider2D : public Collider {
    VR_COMPONENT(BoxCollider2D)
public:
    void Fields(FieldVisitor& v) override;

    Vec2 size() const { return _size; }
    void SetSize(Vec2 size);
    float edgeRadius() const { return _edgeRadius; }
    void SetEdgeRadius(float radius);

protected:
    void BuildShapes(ColliderShapeBuilder& builder) const override;

private:
    Vec2 _size{1, 1};
    float _edgeRadius = 0.0f;
};

}  // namespace engine
