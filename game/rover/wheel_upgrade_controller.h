#pragma once
// A wheel set: one wheel object per axis, in axis order, the torque factor of the tyres and their two
// friction materials (driving and braking), made per assembly for this rover alone.
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/physics_material_2d.h"
#include "game/rover/base_upgrade_controller.h"

namespace engine {
class Rigidbody2D;
}

class WheelUpgradeController : public BaseUpgradeController {
    VR_COMPONENT(WheelUpgradeController)
public:
    float EngineTorqueMultiplier = 1.05f;
    float WheelMass = 30;  // of each wheel body of the set
    float Friction = 0.8f;
    float BrakesFriction = 0.8f;
    float Bouncinnes = 0;
    std::vector<engine::Ref<engine::GameObject>> Wheels;

    // The circle radius of the first wheel; 0 without one.
    float Radius() const;
    engine::Rigidbody2D* GetWheelByIndex(int index) const;
    std::vector<engine::Rigidbody2D*> GetWheels() const;

    const engine::PhysicsMaterial2D& AccMaterial() const { return _accMaterial; }
    const engine::PhysicsMaterial2D& BrakesMaterial() const { return _brakesMaterial; }

    // Makes the two materials and hands them to the wheels.
    void Init() override;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

private:
    engine::PhysicsMaterial2D _accMaterial;
    engine::PhysicsMaterial2D _brakesMaterial;
};
