#pragma once
// One wheel of a rover. It grips with the set's driving material while its motor turns it and with
// the braking material otherwise, and knocks loose enemy debris onto its own physics layer.
// `_massMultiplier` (the ram's EnemyMassMultiplier) is how hard this wheel hits an enemy.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_material_2d.h"

namespace engine {
class CircleCollider2D;
}

class WheelController : public engine::Component {
    VR_COMPONENT(WheelController)
public:
    static constexpr const char* kEnemyPartTag = "EnemyPart";
    // Enemy debris that a wheel has touched goes to this layer, out of the wheels' way.
    static constexpr int kTouchedEnemyPartLayer = 16;

    void Init(float massMultiplier) { _massMultiplier = massMultiplier; }
    float MassMultiplier() const { return _massMultiplier; }
    void SetMaterials(const engine::PhysicsMaterial2D& accMat, const engine::PhysicsMaterial2D& brakesMat);
    void SetAcceleration(bool isAccelerating);

    void Fields(engine::FieldVisitor& v) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    // Running into an enemy's hit area hits the enemy with this wheel's strength.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    float _massMultiplier = 1;
    engine::PhysicsMaterial2D _accMat;
    engine::PhysicsMaterial2D _brakesMat;
    engine::Ref<engine::CircleCollider2D> _collider2D;
    bool _accelerating = false;  // which of the two materials the collider has
};
