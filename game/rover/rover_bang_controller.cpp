/*
 * Shows the bang, then throws out its debris when the animation calls SwithRover, and finally
 * notifies the listeners.
 */
#include "game/rover/rover_bang_controller.h"

#include "engine/anim/operation_registry.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/rover/blast_direction.h"

VR_REGISTER_COMPONENT(RoverBangController);
VR_REGISTER_OPERATION(RoverBangController, SwithRover);

void RoverBangController::StartBang() {
    gameObject().SetActive(true);
}

void RoverBangController::SwithRover() {
    const engine::Vec3 centre = transform().position();
    for (const auto& part : _roverParts) {
        if (!part) continue;
        part->gameObject().SetActive(true);
        const engine::Vec3 direction = BlastDirection(centre, part->transform().position());
        const float strength = engine::Random::Range(0.5f, 1.1f);
        // An impulse divided by mass is a change of speed, so scaling by mass throws heavy and
        // light pieces equally fast for the same strength.
        part->AddForce(direction.xy() * (strength * part->mass() * 10.0f), engine::ForceMode::Impulse);
        // A whole number from -1 up to, not including, 1: the piece spins clockwise or not at all.
        const int spin = engine::Random::Range(-1, 1);
        part->AddTorque(part->mass() * static_cast<float>(spin), engine::ForceMode::Force);
    }
    // Raised last, because the rover's listener detaches this object and deactivates the rover.
    OnRoverSwitched.Invoke();
}

void RoverBangController::Fields(engine::FieldVisitor& v) {
    v("_roverParts", _roverParts);
}
