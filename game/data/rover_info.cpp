/*
 * Answers questions about one catalog rover: which steps it has, which of them the player owns and
 * how far it is upgraded. The ladders come from this object, while ownership is asked of
 * ProgressManager through IsPurchased at the time of the call, so no ownership is cached here.
 */
#include "game/data/rover_info.h"

#include "game/data/progress_manager.h"
#include "game/shell/string_extensions.h"

std::vector<const UpgradeInfo*> RoverInfo::AllUpgrades() const {
    std::vector<const UpgradeInfo*> all;
    // Battery comes before male here but last in RoverConfig::AllUpgrades, so the two results must
    // not be paired by index.
    for (const auto* ladder : {&EngineUpgradesInfo, &TransmissionUpgradesInfo, &SuspensionUpgradesInfo,
                               &WheelsUpgradesInfo, &GunUpgradesInfo, &BatteryUpgradesInfo, &MaleUpgradesInfo,
                               &TurboUpgradesInfo, &StabilizerUpgradesInfo}) {
        for (const UpgradeInfo& step : *ladder) all.push_back(&step);
    }
    return all;
}

std::string RoverInfo::LocalizedName() const {
    return StringExtensions::Localize(NameLocalizationKey);
}

const UpgradeInfo* RoverInfo::GetUpgradeById(const std::string& upgradeId) const {
    for (const UpgradeInfo* step : AllUpgrades()) {
        if (step->Id == upgradeId) return step;
    }
    return nullptr;
}

const std::vector<UpgradeInfo>* RoverInfo::GetUpgradeForType(UpgradeType type) const {
    switch (type) {
        case UpgradeType::Motor:
            return &EngineUpgradesInfo;
        case UpgradeType::Transmission:
            return &TransmissionUpgradesInfo;
        case UpgradeType::Suspension:
            return &SuspensionUpgradesInfo;
        case UpgradeType::Wheels:
            return &WheelsUpgradesInfo;
        case UpgradeType::Battery:
            return &BatteryUpgradesInfo;
        case UpgradeType::Gun:
            return &GunUpgradesInfo;
        case UpgradeType::Male:
            return &MaleUpgradesInfo;
        case UpgradeType::Turbo:
            return &TurboUpgradesInfo;
        case UpgradeType::Stabilizer:
            return &StabilizerUpgradesInfo;
        default:
            return nullptr;
    }
}

bool RoverInfo::IsPurchased(const UpgradeInfo& upgrade) const {
    return ProgressManager::Instance()->IsUpgradePurchased(Id, upgrade.Id);
}

const UpgradeInfo* RoverInfo::GetInstalledUpgradeForType(UpgradeType type) const {
    const auto* ladder = GetUpgradeForType(type);
    if (!ladder) return nullptr;
    const UpgradeInfo* installed = nullptr;
    // There is no early exit at an unowned step: with steps 0 and 2 owned and step 1 not, the
    // result is step 2.
    for (const UpgradeInfo& step : *ladder) {
        if (IsPurchased(step)) installed = &step;
    }
    return installed;
}

// Looks at the last step alone, so gaps lower in a ladder do not matter. A rover whose nine
// ladders are all empty counts as fully upgraded.
bool RoverInfo::IsRoverFullyUpgraded() const {
    for (const auto* ladder : {&EngineUpgradesInfo, &TransmissionUpgradesInfo, &SuspensionUpgradesInfo,
                               &GunUpgradesInfo, &MaleUpgradesInfo, &TurboUpgradesInfo,
                               &StabilizerUpgradesInfo, &BatteryUpgradesInfo, &WheelsUpgradesInfo}) {
        // An empty ladder has nothing left to buy.
        if (!ladder->empty() && !IsPurchased(ladder->back())) return false;
    }
    return true;
}

bool RoverInfo::IsRoverWithTurbo() const {
    // The size test guards index 1: a ladder with no steps, or with just the first, gives false
    // before ownership is asked.
    return TurboUpgradesInfo.size() > 1 && IsPurchased(TurboUpgradesInfo[1]);
}
