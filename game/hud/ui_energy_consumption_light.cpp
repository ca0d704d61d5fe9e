/*
 * Ties the shared consumption light to the rover's own IsConsumingEnergy answer.
 */
#include "game/hud/ui_energy_consumption_light.h"

#include "game/rover/rover_controller.h"

VR_REGISTER_COMPONENT(UIEnergyConsumptionLight);

bool UIEnergyConsumptionLight::IsConsuming(const RoverController& rover) const {
    return rover.IsConsumingEnergy();
}
