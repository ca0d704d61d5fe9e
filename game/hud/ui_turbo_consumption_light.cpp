/*
 * Answers the base light's question from the rover's own turbo consumption state.
 */
#include "game/hud/ui_turbo_consumption_light.h"

#include "game/rover/rover_controller.h"

VR_REGISTER_COMPONENT(UITurboConsumptionLight);

bool UITurboConsumptionLight::IsConsuming(const RoverController& rover) const {
    return rover.IsConsumingTurbo();
}
