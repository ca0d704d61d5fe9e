#pragma once
// The tachometer: the slider follows the rover's smoothed engine speed (a fraction of the top speed,
// which turbo and downhill runs can pass).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"

class RoverController;

class UITachometerController : public engine::Component {
    VR_COMPONENT(UITachometerController)
public:
    void SetRover(RoverController* rover);

    void Fields(engine::FieldVisitor& v) override { v("_slider", _slider); }

private:
    void OnRpmChanged(float rpm);

    engine::Ref<engine::Slider> _slider;
};
