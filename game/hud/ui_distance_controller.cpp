/*
 * Shows the distance from the rover's change event as a label, the whole number followed by m;
 * SetCar has to be called first to subscribe.
 */
#include "game/hud/ui_distance_controller.h"

#include <string>

#include "engine/ui/text.h"
#include "game/rover/rover_controller.h"

VR_REGISTER_COMPONENT(UIDistanceController);

void UIDistanceController::SetCar(RoverController* rover) {
    rover->OnDistanceChanged.Subscribe([this](std::int32_t distance) { OnDistanceChanged(distance); });
}

void UIDistanceController::OnDistanceChanged(std::int32_t distance) {
    if (engine::Text* label = _distanceLabel.Get()) label->SetText(std::to_string(distance) + "m");
}
