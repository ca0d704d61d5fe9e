/*
 * Turns an assembled rover into a still exhibit and stands it on the hangar floor. Freezing
 * switches off the physics of its bodies, then adjusts its sprites and rams. Placing needs the
 * wheels step installed to find the lift.
 */
#include "game/rover/rover_hangar_display.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/rover/rover_controller.h"

namespace {
// A locked rover stands in the hangar in dark grey.
constexpr engine::Color kLockedTint{0.21f, 0.21f, 0.21f, 1.0f};
}  // namespace

void RoverHangarDisplay::Freeze(RoverController& rover, bool isOpened) const {
    std::vector<engine::Rigidbody2D*> bodies;
    rover.gameObject().GetComponentsInChildren(bodies, true);
    for (engine::Rigidbody2D* body : bodies) body->SetSimulated(false);

    engine::Log::Info("Set hangar");

    std::vector<engine::SpriteRenderer*> renderers;
    rover.gameObject().GetComponentsInChildren(renderers, true);
    for (engine::SpriteRenderer* renderer : renderers) {
        if (!renderer->sprite.empty()) renderer->filter = engine::FilterMode::Point;
        // An opened rover keeps whatever colour it has; nothing here takes a tint off again.
        if (!isOpened) renderer->color = kLockedTint;
    }

    // Goes through the whole ladder, not just the installed step, and skips empty entries.
    for (const auto& male : rover.Upgrades().Steps<UpgradeType::Male>()) {
        if (male) male->SetHangarMode(true);
    }
}

void RoverHangarDisplay::Place(RoverController& rover) const {
    const WheelUpgradeController* wheels = rover.Installed<UpgradeType::Wheels>();
    engine::Rigidbody2D* firstWheel = wheels ? wheels->GetWheelByIndex(0) : nullptr;
    engine::Transform& transform = rover.transform();
    const float roverY = transform.position().y;
    const float wheelY = firstWheel ? firstWheel->transform().position().y : roverY;
    const float radius = wheels ? wheels->Radius() : 0.0f;
    // Rover at y 2, wheel at 1.5, radius 0.4: the lift is 0.9, which puts the wheel's centre 0.4
    // above the floor. Without a wheels step the lift is 0.
    transform.SetPosition(GaragePosition + engine::Vec3(0, roverY - wheelY + radius, 0));
}
