#pragma once
// The tachometer: the slider follows the rover's smoothed engine speed (a fraction of the top speed,
// which turbo and downhill runs can pass).
#include "engine/core/ref.h"
#include "engine/ui/slider.h"
#include "game/hud/ui_rover_gauge.h"

class RoverController;

class UITachometerController : public UIRoverGauge {
    VR_COMPONENT(UITachometerController)
public:
    void SetRover(RoverController* rover);

    void Fields(engine::FieldVisitor& v) override { v("_slider", _slider); }

protected:
    void OnRoverSpawned(GameplayController& session, RoverController& rover) override;

private:
    void OnRpmChanged(float rpm);

    engine::Ref<engine::Slider> _slider;
};
