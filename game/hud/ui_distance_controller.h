#pragma once
// The distance as a number of metres ("125m"), for level screens that show it.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

class RoverController;

class UIDistanceController : public engine::Component {
    VR_COMPONENT(UIDistanceController)
public:
    void SetCar(RoverController* rover);

    void Fields(engine::FieldVisitor& v) override { v("_distanceLabel", _distanceLabel); }

private:
    void OnDistanceChanged(std::int32_t distance);

    engine::Ref<engine::Text> _distanceLabel;
};
