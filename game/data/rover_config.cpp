/*
 * Builds one rover's saved upgrade record from its catalog entry, looks steps up in it, and brings
 * it back in line when the catalog changes. The constructor and AlignWithCatalog both go through
 * ForEachList, which hands a callback each saved list together with its catalog ladder, and both
 * give a new step its state through StartState. Lookups walk the saved lists in that same order
 * and do not consult the catalog.
 */
#include "game/data/rover_config.h"

#include <algorithm>

#include "game/data/rover_info.h"

namespace {
UpgradeState StartState(const UpgradeInfo& info) {
    // Price 0 gives Opened and price 1 gives Closed; a negative price counts as free too.
    return info.Price <= 0 ? UpgradeState::Opened : UpgradeState::Closed;
}
}  // namespace

// Lists and ladders are paired by field. If a line joined the wrong two, AlignWithCatalog would
// not find the saved ids in the ladder, would add fresh steps and would push the bought ones to
// the end.
template <class Self, class F>
void RoverConfig::ForEachList(Self& self, const RoverInfo& r, F&& f) {
    f(self.EngineConfigs, r.EngineUpgradesInfo);
    f(self.TransmissionConfigs, r.TransmissionUpgradesInfo);
    f(self.SuspensionConfigs, r.SuspensionUpgradesInfo);
    f(self.WheelsConfigs, r.WheelsUpgradesInfo);
    f(self.GunsConfigs, r.GunUpgradesInfo);
    f(self.MaleConfigs, r.MaleUpgradesInfo);
    f(self.TurboConfigs, r.TurboUpgradesInfo);
    f(self.StabilizerConfigs, r.StabilizerUpgradesInfo);
    f(self.BatteryConfigs, r.BatteryUpgradesInfo);
}

RoverConfig::RoverConfig(const RoverInfo& roverInfo) : Id(roverInfo.Id) {
    ForEachList(*this, roverInfo,
                [](std::vector<UpgradeConfig>& list, const std::vector<UpgradeInfo>& infos) {
                    list = CreateUpgradeList(infos);
                });
}

std::vector<UpgradeConfig> RoverConfig::CreateUpgradeList(const std::vector<UpgradeInfo>& infos) {
    std::vector<UpgradeConfig> list;
    list.reserve(infos.size());
    for (const UpgradeInfo& info : infos) list.emplace_back(info.Id, StartState(info));
    return list;
}

// The pointers lead into the lists themselves, so a state can be changed through them, but
// anything that resizes or replaces a list, such as AlignWithCatalog, leaves them dangling.
std::vector<UpgradeConfig*> RoverConfig::AllUpgrades() {
    std::vector<UpgradeConfig*> all;
    for (auto* list : {&EngineConfigs, &TransmissionConfigs, &SuspensionConfigs, &WheelsConfigs, &GunsConfigs,
                       &MaleConfigs, &TurboConfigs, &StabilizerConfigs, &BatteryConfigs}) {
        for (UpgradeConfig& c : *list) all.push_back(&c);
    }
    return all;
}

std::vector<const UpgradeConfig*> RoverConfig::AllUpgrades() const {
    std::vector<const UpgradeConfig*> all;
    for (auto* list : {&EngineConfigs, &TransmissionConfigs, &SuspensionConfigs, &WheelsConfigs, &GunsConfigs,
                       &MaleConfigs, &TurboConfigs, &StabilizerConfigs, &BatteryConfigs}) {
        for (const UpgradeConfig& c : *list) all.push_back(&c);
    }
    return all;
}

const UpgradeConfig* RoverConfig::GetUpgradeConfig(const std::string& upgradeId) const {
    // Walks the lists in AllUpgrades order without building the list.
    for (auto* list : {&EngineConfigs, &TransmissionConfigs, &SuspensionConfigs, &WheelsConfigs, &GunsConfigs,
                       &MaleConfigs, &TurboConfigs, &StabilizerConfigs, &BatteryConfigs}) {
        for (const UpgradeConfig& c : *list) {
            if (c.Id == upgradeId) return &c;
        }
    }
    return nullptr;
}

UpgradeConfig* RoverConfig::GetUpgradeConfig(const std::string& upgradeId) {
    // The cast is sound because this overload runs on a non-const object; it keeps the search in
    // one place.
    return const_cast<UpgradeConfig*>(std::as_const(*this).GetUpgradeConfig(upgradeId));
}

UpgradeState RoverConfig::GetUpgradeState(const std::string& upgradeId) const {
    const UpgradeConfig* c = GetUpgradeConfig(upgradeId);
    return c ? c->State : UpgradeState::Closed;
}

bool RoverConfig::AlignWithCatalog(const RoverInfo& roverInfo) {
    bool changed = false;
    ForEachList(*this, roverInfo,
                [&](std::vector<UpgradeConfig>& list, const std::vector<UpgradeInfo>& infos) {
                    std::vector<UpgradeConfig> aligned;
                    aligned.reserve(std::max(list.size(), infos.size()));
                    std::vector<bool> used(list.size(), false);
                    for (const UpgradeInfo& info : infos) {
                        auto it = std::find_if(list.begin(), list.end(),
                                               [&](const UpgradeConfig& c) { return c.Id == info.Id; });
                        // A saved entry is matched once. With A listed twice in the catalog and
                        // saved once, the second A finds the same entry already used and starts by
                        // its price.
                        if (it != list.end() && !used[static_cast<size_t>(it - list.begin())]) {
                            used[static_cast<size_t>(it - list.begin())] = true;
                            aligned.push_back(*it);
                        } else {
                            aligned.emplace_back(info.Id, StartState(info));
                        }
                    }
                    // Saved A, B, C against catalog C, A, D gives C, A, D from the loop above, and
                    // then the unmatched B is added here.
                    for (size_t k = 0; k < list.size(); ++k) {
                        if (!used[k]) aligned.push_back(list[k]);
                    }
                    // Order, ids and states are all compared, so a mere reordering also counts as
                    // a change.
                    if (aligned != list) {
                        list = std::move(aligned);
                        changed = true;
                    }
                });
    return changed;
}
