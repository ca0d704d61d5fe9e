#pragma once
// The saved purchase state of one rover's upgrades: nine lists that mirror the rover's ladders in the
// catalog, step by step, with the same ids.
#include <string>
#include <vector>

#include "game/data/upgrade_config.h"

class RoverInfo;
class UpgradeInfo;

class RoverConfig {
public:
    std::string Id;  // the rover's RoverInfo.Id
    std::vector<UpgradeConfig> EngineConfigs;
    std::vector<UpgradeConfig> TransmissionConfigs;
    std::vector<UpgradeConfig> SuspensionConfigs;
    std::vector<UpgradeConfig> WheelsConfigs;
    std::vector<UpgradeConfig> GunsConfigs;
    std::vector<UpgradeConfig> MaleConfigs;
    std::vector<UpgradeConfig> TurboConfigs;
    std::vector<UpgradeConfig> StabilizerConfigs;
    std::vector<UpgradeConfig> BatteryConfigs;

    // Empty, for readers that fill the fields themselves.
    RoverConfig() = default;
    // Every step of the catalog rover, owned from the start when its price is 0 or less.
    explicit RoverConfig(const RoverInfo& roverInfo);

    // A new list of the nine lists in field order (so the battery steps come last).
    std::vector<UpgradeConfig*> AllUpgrades();
    std::vector<const UpgradeConfig*> AllUpgrades() const;
    // The first entry with that id in AllUpgrades order; Closed / null when there is none.
    UpgradeState GetUpgradeState(const std::string& upgradeId) const;
    UpgradeConfig* GetUpgradeConfig(const std::string& upgradeId);
    const UpgradeConfig* GetUpgradeConfig(const std::string& upgradeId) const;

    // Brings a record made from an older catalog in line with `roverInfo`: each list is rebuilt in
    // catalog order, a step keeps the state saved under its id, a step the record lacks starts by the
    // price rule, and saved steps the catalog no longer lists stay at the end of their list, so that
    // nothing the player bought is lost. Returns whether anything changed.
    bool AlignWithCatalog(const RoverInfo& roverInfo);

    bool operator==(const RoverConfig&) const = default;

private:
    static std::vector<UpgradeConfig> CreateUpgradeList(const std::vector<UpgradeInfo>& infos);
    // The lists paired with the catalog ladders they mirror.
    template <class Self, class F>
    static void ForEachList(Self& self, const RoverInfo& roverInfo, F&& f);
};
