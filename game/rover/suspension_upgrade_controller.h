#pragma once
// A suspension step: one spring per axis.
#include <vector>

#include "game/rover/base_upgrade_controller.h"
#include "game/rover/suspension_item.h"

class SuspensionUpgradeController : public BaseUpgradeController {
    VR_COMPONENT(SuspensionUpgradeController)
public:
    std::vector<SuspensionItem> SuspensionItems;

    // The spring of axis `axisIndex`, or null beyond the end of the list.
    const SuspensionItem* GetSuspensionByIndex(int axisIndex) const;

    void Fields(engine::FieldVisitor& v) override;
};
