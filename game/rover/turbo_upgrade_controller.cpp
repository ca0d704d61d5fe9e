/*
 * Turns the exhaust on and off through the animator's bool parameter, remembering the last value
 * so that repeated requests stop here.
 */
#include "game/rover/turbo_upgrade_controller.h"

#include "engine/anim/animator.h"

VR_REGISTER_COMPONENT(TurboUpgradeController);

void TurboUpgradeController::SetEmission(bool value) {
    if (value == _state) return;
    // Without an animator the state still changes, so IsEmitting() keeps answering correctly.
    if (_animator) _animator->SetBool(kIsTurboParameter, value);
    _state = value;
}

void TurboUpgradeController::Fields(engine::FieldVisitor& v) {
    v("Disabled", Disabled);
    v("Force", Force);
    v("Capacity", Capacity);
    v("Consumption", Consumption);
    v("_animator", _animator);
}
