/*
 * Shows the rover's turbo on a segmented slider and switches the turbo button by capacity. The
 * spawn hook subscribes to two rover events, one carrying the capacity and the other the fill
 * fraction.
 */
#include "game/hud/ui_turbo_level_controller.h"

#include "engine/ui/slider.h"
#include "game/hud/segment_count.h"
#include "game/rover/rover_controller.h"
#include "game/world/gameplay_controller.h"

VR_REGISTER_COMPONENT(UITurboLevelController);

void UITurboLevelController::SetRover(RoverController* rover) {
    rover->OnMaxTurboChanged.Subscribe([this](float capacity) { OnMaxTurboChanged(capacity); });
    rover->OnTurboChanged.Subscribe([this](float fraction) { OnTurboChanged(fraction); });
    // The bar is emptied here and fills when the rover reports a fraction.
    if (engine::Slider* slider = _slider.Get()) slider->SetValue(0);
}

void UITurboLevelController::OnMaxTurboChanged(float capacity) {
    if (engine::GameObject* button = _turboButton.Get()) button->SetActive(capacity > 0);
}

void UITurboLevelController::OnTurboChanged(float fraction) {
    if (engine::Slider* slider = _slider.Get()) ShowSegments(*slider, fraction);
}

void UITurboLevelController::OnRoverSpawned(GameplayController& /*session*/, RoverController& rover) {
    SetRover(&rover);
}
