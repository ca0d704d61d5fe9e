#pragma once
// A battery step: how much charge the rover sets out with.
#include "game/rover/base_upgrade_controller.h"

class BatteryUpgradeController : public BaseUpgradeController {
    VR_COMPONENT(BatteryUpgradeController)
public:
    float Capacity = 40;  // battery units

    void Fields(engine::FieldVisitor& v) override;
};
