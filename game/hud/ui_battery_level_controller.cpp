/*
 * Passes the battery fraction from the rover's change event to a segmented slider. ShowSegments
 * rounds up, so with 10 segments a fraction of 0.41 lights 5 and exactly 0 lights none.
 */
#include "game/hud/ui_battery_level_controller.h"

#include "engine/ui/slider.h"
#include "game/hud/segment_count.h"
#include "game/rover/rover_controller.h"
#include "game/world/gameplay_controller.h"

VR_REGISTER_COMPONENT(UIBatteryLevelController);

void UIBatteryLevelController::SetRover(RoverController* rover) {
    rover->OnBatteryChanged.Subscribe([this](float fraction) { OnBatteryChanged(fraction); });
}

void UIBatteryLevelController::OnBatteryChanged(float fraction) {
    if (engine::Slider* slider = _slider.Get()) ShowSegments(*slider, fraction);
}

void UIBatteryLevelController::OnRoverSpawned(GameplayController& /*session*/, RoverController& rover) {
    SetRover(&rover);
}
