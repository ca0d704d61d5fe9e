#pragma once
// The trip bar: its pointer runs from the left end of the component's own rectangle at the start to
// the right end at the finish distance, and stops there.
#include <cstdint>

#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "game/hud/ui_rover_gauge.h"

class RoverController;

class UITripController : public UIRoverGauge {
    VR_COMPONENT(UITripController)
public:
    void SetSettings(RoverController* rover, std::int32_t maxDistance);
    void ValueChanged(std::int32_t distance);

    std::int32_t CurrentDistance() const { return _currentDistance; }

    void Fields(engine::FieldVisitor& v) override { v("_pointer", _pointer); }

protected:
    void OnRoverSpawned(GameplayController& session, RoverController& rover) override;

private:
    engine::Ref<engine::RectTransform> _pointer;
    std::int32_t _currentDistance = 0;
    std::int32_t _maxDistance = 0;
    float _width = 0;
};
