#pragma once
// The turbo light: lit while the turbo pushes.
#include "game/hud/ui_consumption_light.h"

class UITurboConsumptionLight : public UIConsumptionLight {
    VR_COMPONENT(UITurboConsumptionLight)
protected:
    bool IsConsuming(const RoverController& rover) const override;
};
