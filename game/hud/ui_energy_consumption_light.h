#pragma once
// A light that is on while the battery is being drained (driving or reversing); it asks the rover every frame.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

class RoverController;

class UIEnergyConsumptionLight : public engine::Component {
    VR_COMPONENT(UIEnergyConsumptionLight)
public:
    void SetRover(RoverController* rover);

    void Fields(engine::FieldVisitor& v) override {
        v("_light", _light);
        v("_disabledColor", _disabledColor);
        v("_enabledColor", _enabledColor);
    }
    void Update() override;

private:
    engine::Ref<RoverController> _rover;
    engine::Ref<engine::Image> _light;
    engine::Color _disabledColor{0.35f, 0.35f, 0.35f, 1};
    engine::Color _enabledColor{1, 1, 1, 1};
};
