#pragma once
// The battery bar: one segment per slider step, lit from the battery fraction the rover publishes.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"

class RoverController;

class UIBatteryLevelController : public engine::Component {
    VR_COMPONENT(UIBatteryLevelController)
public:
    void SetRover(RoverController* rover);

    void Fields(engine::FieldVisitor& v) override { v("_slider", _slider); }

private:
    void OnBatteryChanged(float fraction);

    engine::Ref<engine::Slider> _slider;
};
