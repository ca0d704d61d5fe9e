#pragma once
// The battery bar: one segment per slider step, lit from the battery fraction the rover publishes.
#include "engine/core/ref.h"
#include "engine/ui/slider.h"
#include "game/hud/ui_rover_gauge.h"

class RoverController;

class UIBatteryLevelController : public UIRoverGauge {
    VR_COMPONENT(UIBatteryLevelController)
public:
    void SetRover(RoverController* rover);

    void Fields(engine::FieldVisitor& v) override { v("_slider", _slider); }

protected:
    void OnRoverSpawned(GameplayController& session, RoverController& rover) override;

private:
    void OnBatteryChanged(float fraction);

    engine::Ref<engine::Slider> _slider;
};
