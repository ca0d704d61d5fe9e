/*
 * Builds the driving and braking materials of a wheel set and gives them to its wheels, whose
 * bodies get their mass in Awake. Init can run more than once, from rover assembly and again from
 * Start, and rebuilds both materials from the current fields each time.
 */
#include "game/rover/wheel_upgrade_controller.h"

#include "engine/core/game_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/rover/wheel_controller.h"

VR_REGISTER_COMPONENT(WheelUpgradeController);

float WheelUpgradeController::Radius() const {
    if (Wheels.empty() || !Wheels.front()) return 0.0f;
    auto* circle = Wheels.front()->GetComponent<engine::CircleCollider2D>();
    return circle ? circle->radius() : 0.0f;
}

// Null for an index out of range, an empty slot or a wheel without a body, so callers have to
// check.
engine::Rigidbody2D* WheelUpgradeController::GetWheelByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(Wheels.size()) || !Wheels[static_cast<size_t>(index)])
        return nullptr;
    return Wheels[static_cast<size_t>(index)]->GetComponent<engine::Rigidbody2D>();
}

// Empty slots and wheels without a body are left out, so positions may not match axes: for wheels
// A, none, B the result holds B at 1, while GetWheelByIndex(2) finds it by axis.
std::vector<engine::Rigidbody2D*> WheelUpgradeController::GetWheels() const {
    std::vector<engine::Rigidbody2D*> bodies;
    for (const auto& wheel : Wheels) {
        if (!wheel) continue;
        if (auto* body = wheel->GetComponent<engine::Rigidbody2D>()) bodies.push_back(body);
    }
    return bodies;
}

void WheelUpgradeController::Init() {
    const std::string& name = gameObject().name();
    _accMaterial = {name + "_AccMaterial", Friction, Bouncinnes};
    _brakesMaterial = {name + "_BrakesMaterial", BrakesFriction, Bouncinnes};
    for (const auto& wheel : Wheels) {
        if (!wheel) continue;
        // SetMaterials also puts the wheel back on its driving material, so running Init again
        // ends any braking grip.
        if (auto* controller = wheel->GetComponent<WheelController>())
            controller->SetMaterials(_accMaterial, _brakesMaterial);
    }
}

void WheelUpgradeController::Awake() {
    // The set's wheel mass is what its wheel bodies weigh.
    for (auto* body : GetWheels()) body->SetMass(WheelMass);
}

void WheelUpgradeController::Start() {
    Init();
}

void WheelUpgradeController::Fields(engine::FieldVisitor& v) {
    v("EngineTorqueMultiplier", EngineTorqueMultiplier);
    v("WheelMass", WheelMass);
    v("Friction", Friction);
    v("BrakesFriction", BrakesFriction);
    v("Bouncinnes", Bouncinnes);
    v("Wheels", Wheels);
}
