#pragma once
// A HUD light that is lit while the rover drains one of its energy stores; it asks the rover every frame.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/hud/ui_rover_gauge.h"

class RoverController;

class UIConsumptionLight : public UIRoverGauge {
public:
    void SetRover(RoverController* rover) { _rover = rover; }

    void Fields(engine::FieldVisitor& v) override {
        v("_light", _light);
        v("_disabledColor", _disabledColor);
        v("_enabledColor", _enabledColor);
    }
    void Update() override;

protected:
    void OnRoverSpawned(GameplayController& session, RoverController& rover) override;
    virtual bool IsConsuming(const RoverController& rover) const = 0;

private:
    engine::Ref<RoverController> _rover;
    engine::Ref<engine::Image> _light;
    engine::Color _disabledColor{0.35f, 0.35f, 0.35f, 1};
    engine::Color _enabledColor{1, 1, 1, 1};
};
