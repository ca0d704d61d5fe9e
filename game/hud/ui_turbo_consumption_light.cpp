#include "game/hud/ui_turbo_consumption_light.h"

#include "engine/ui/image.h"
#include "game/rover/rover_controller.h"

VR_REGISTER_COMPONENT(UITurboConsumptionLight);

void UITurboConsumptionLight::SetRover(RoverController* rover) { _rover = rover; }

void UITurboConsumptionLight::Update() {
    RoverController* rover = _rover.Get();
    engine::Image* light = _light.Get();
    if (!rover || !light) return;
    light->color = rover->IsConsumingTurbo() ? _enabledColor : _disabledColor;
}
