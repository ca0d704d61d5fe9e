/*
 * Writes the rover's bullet count into a text element: when a rover spawns, the display subscribes
 * to its ammo event and rewrites the text each time the event fires.
 */
#include "game/hud/ui_ammo_controller.h"

#include <string>

#include "engine/ui/text.h"
#include "game/rover/rover_controller.h"
#include "game/world/gameplay_controller.h"

VR_REGISTER_COMPONENT(UIAmmoController);

void UIAmmoController::SetRover(RoverController* rover) {
    rover->OnAmmoChanged.Subscribe([this](std::int32_t bullets) { OnAmmoChanged(bullets); });
}

void UIAmmoController::OnAmmoChanged(std::int32_t bullets) {
    if (engine::Text* text = _text.Get()) text->SetText(std::to_string(bullets));
}

void UIAmmoController::OnRoverSpawned(GameplayController& /*session*/, RoverController& rover) {
    SetRover(&rover);
}
