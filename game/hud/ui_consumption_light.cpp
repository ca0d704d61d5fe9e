/*
 * Recolours the light's image on each update from what IsConsuming says of the rover, and leaves
 * it untouched while the rover or the image is absent.
 */
#include "game/hud/ui_consumption_light.h"

#include "game/rover/rover_controller.h"
#include "game/world/gameplay_controller.h"

void UIConsumptionLight::Update() {
    RoverController* rover = _rover.Get();
    engine::Image* light = _light.Get();
    if (!rover || !light) return;
    light->color = IsConsuming(*rover) ? _enabledColor : _disabledColor;
}

void UIConsumptionLight::OnRoverSpawned(GameplayController& /*session*/, RoverController& rover) {
    SetRover(&rover);
}
