/*
 * Turns the held arrow keys into movement along local x, scaled by frame time, and adds a steady
 * spin on each Update.
 */
#include "engine/demo/demo_key_mover.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace engine {

VR_REGISTER_COMPONENT(DemoKeyMover);

void DemoKeyMover::Update() {
    float dx = 0;
    // Both keys held add up to 0, so the object stays put.
    if (Input::GetKey(SDLK_RIGHT)) dx += 1;
    if (Input::GetKey(SDLK_LEFT)) dx -= 1;
    Vec3 p = transform().localPosition();
    p.x += dx * Speed * Time::deltaTime();
    transform().SetLocalPosition(p);
    transform().SetLocalRotation(transform().localRotation() + SpinSpeed * Time::deltaTime());
    if (Input::GetKeyDown(SDLK_SPACE)) Log::Info("Demo mover at x = ", p.x);
}

}  // namespace engine
