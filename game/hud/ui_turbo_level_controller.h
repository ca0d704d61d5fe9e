#pragma once
// The turbo bar, segmented like the battery bar, and the turbo pedal, which only rovers with a turbo
// store show.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"

class RoverController;

class UITurboLevelController : public engine::Component {
    VR_COMPONENT(UITurboLevelController)
public:
    void SetRover(RoverController* rover);

    void Fields(engine::FieldVisitor& v) override {
        v("_slider", _slider);
        v("_turboButton", _turboButton);
    }

private:
    void OnMaxTurboChanged(float capacity);
    void OnTurboChanged(float fraction);

    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::GameObject> _turboButton;
};
