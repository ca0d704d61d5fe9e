#pragma once
// The turbo bar, segmented like the battery bar, and the turbo pedal, which only rovers with a turbo
// store show.
#include "engine/core/ref.h"
#include "engine/ui/slider.h"
#include "game/hud/ui_rover_gauge.h"

class RoverController;

class UITurboLevelController : public UIRoverGauge {
    VR_COMPONENT(UITurboLevelController)
public:
    void SetRover(RoverController* rover);

    void Fields(engine::FieldVisitor& v) override {
        v("_slider", _slider);
        v("_turboButton", _turboButton);
    }

protected:
    void OnRoverSpawned(GameplayController& session, RoverController& rover) override;

private:
    void OnMaxTurboChanged(float capacity);
    void OnTurboChanged(float fraction);

    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::GameObject> _turboButton;
};
