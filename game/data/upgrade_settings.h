#pragma once
// Title and description keys of the upgrade categories.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "game/data/upgrade_type_info.h"

class UpgradeSettings {
public:
    static constexpr const char* kResourcePath = "Settings/Rovers/UpgradeSettings";

    std::vector<UpgradeTypeInfo> UpgradeTypeInfos;

    // The loaded asset; loaded on first use and again while the held one is empty.
    static const UpgradeSettings* Instance();
    static void Use(std::shared_ptr<const UpgradeSettings> settings);

    // The localized title / description of the first entry of that category; empty when none has it.
    std::string GetUpgradeTitle(UpgradeType type) const;
    std::string GetUpgradeDescription(UpgradeType type) const;

    void Fields(engine::FieldVisitor& v) { v("UpgradeTypeInfos", UpgradeTypeInfos); }

private:
    const UpgradeTypeInfo* Find(UpgradeType type) const;
};
