#include "game/hud/ui_energy_consumption_light.h"

#include "engine/ui/image.h"
#include "game/rover/rover_controller.h"

VR_REGISTER_COMPONENT(UIEnergyConsumptionLight);

void UIEnergyConsumptionLight::SetRover(RoverController* rover) { _rover = rover; }

void UIEnergyConsumptionLight::Update() {
    RoverController* rover = _rover.Get();
    engine::Image* light = _light.Get();
    if (!rover || !light) return;
    light->color = rover->IsConsumingEnergy() ? _enabledColor : _disabledColor;
}
