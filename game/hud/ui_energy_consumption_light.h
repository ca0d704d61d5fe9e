#pragma once
// The battery light: lit while the rover drives or reverses under power.
#include "game/hud/ui_consumption_light.h"

class UIEnergyConsumptionLight : public UIConsumptionLight {
    VR_COMPONENT(UIEnergyConsumptionLight)
protected:
    bool IsConsuming(const RoverController& rover) const override;
};
