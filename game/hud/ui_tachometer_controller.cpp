/*
 * Feeds the rover's engine speed into a slider: the spawn leads to SetRover, which zeroes the
 * slider and subscribes to the rover's changes.
 */
#include "game/hud/ui_tachometer_controller.h"

#include <cmath>

#include "engine/ui/slider.h"
#include "game/rover/rover_controller.h"
#include "game/world/gameplay_controller.h"

VR_REGISTER_COMPONENT(UITachometerController);

void UITachometerController::SetRover(RoverController* rover) {
    if (engine::Slider* slider = _slider.Get()) slider->SetValue(0);
    rover->OnRpmChanged.Subscribe([this](float rpm) { OnRpmChanged(rpm); });
}

void UITachometerController::OnRpmChanged(float rpm) {
    // The sign is dropped, so -0.5 with a maxValue of 100 sets 50, the same as 0.5.
    if (engine::Slider* slider = _slider.Get()) slider->SetValue(std::fabs(rpm) * slider->maxValue);
}

void UITachometerController::OnRoverSpawned(GameplayController& /*session*/, RoverController& rover) {
    SetRover(&rover);
}
