#pragma once
// Title and description keys of one upgrade category.
#include <string>

#include "engine/core/fields.h"
#include "game/data/upgrade_type.h"

class UpgradeTypeInfo {
public:
    ::UpgradeType UpgradeType = ::UpgradeType::None;
    std::string TitleKey;
    std::string DescKey;

    void Fields(engine::FieldVisitor& v) {
        v("UpgradeType", UpgradeType);
        v("TitleKey", TitleKey);
        v("DescKey", DescKey);
    }
};
