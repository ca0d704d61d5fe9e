/*
 * Turns an upgrade category into its localized title or description, using a shared settings asset
 * that is loaded on demand. Both getters go through Find and then localize the key of the entry it
 * yields.
 */
#include "game/data/upgrade_settings.h"

#include "engine/core/resources.h"
#include "game/shell/string_extensions.h"

namespace {
std::shared_ptr<const UpgradeSettings>& Held() {
    static std::shared_ptr<const UpgradeSettings> held;
    return held;
}
}  // namespace

const UpgradeSettings* UpgradeSettings::Instance() {
    auto& held = Held();
    // While the holder stays empty the result is null, and the next call tries the load again.
    if (!held) held = engine::Resources::Load<UpgradeSettings>(kResourcePath);
    return held.get();
}

void UpgradeSettings::Use(std::shared_ptr<const UpgradeSettings> settings) {
    Held() = std::move(settings);
}

const UpgradeTypeInfo* UpgradeSettings::Find(UpgradeType type) const {
    for (const UpgradeTypeInfo& info : UpgradeTypeInfos) {
        if (info.UpgradeType == type) return &info;
    }
    return nullptr;
}

std::string UpgradeSettings::GetUpgradeTitle(UpgradeType type) const {
    const UpgradeTypeInfo* info = Find(type);
    return info ? StringExtensions::Localize(info->TitleKey) : std::string();
}

std::string UpgradeSettings::GetUpgradeDescription(UpgradeType type) const {
    const UpgradeTypeInfo* info = Find(type);
    return info ? StringExtensions::Localize(info->DescKey) : std::string();
}
