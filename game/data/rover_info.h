#pragma once
// One rover of the rover catalog: its currency, its name and its nine upgrade ladders, each from the
// base part (first) to the best part (last).
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/data/currency_info.h"
#include "game/data/upgrade_info.h"
#include "game/data/upgrade_type.h"

// The rover code's components, named here only to pick a ladder by component class.
class RoverController;
class EngineUpgradeController;
class TransmissionUpgradeController;
class SuspensionUpgradeController;
class WheelUpgradeController;
class BatteryUpgradeController;
class GunUpgradeController;
class MaleUpgradeController;
class TurboUpgradeController;
class StabilizerUpgradeController;

class RoverInfo {
public:
    static constexpr const char* kTemplateFolder = "Objects/Rovers/";

    // Also the Id of the RoverController on the template "Objects/Rovers/" + Id.
    std::string Id;
    // What this rover's upgrades are paid in.
    std::shared_ptr<const CurrencyInfo> Currency;
    std::string NameLocalizationKey;
    std::vector<UpgradeInfo> EngineUpgradesInfo;
    std::vector<UpgradeInfo> TransmissionUpgradesInfo;
    std::vector<UpgradeInfo> SuspensionUpgradesInfo;
    std::vector<UpgradeInfo> WheelsUpgradesInfo;
    std::vector<UpgradeInfo> GunUpgradesInfo;
    std::vector<UpgradeInfo> BatteryUpgradesInfo;
    std::vector<UpgradeInfo> MaleUpgradesInfo;
    // The first step is the rover without a turbo; the second is the first real one.
    std::vector<UpgradeInfo> TurboUpgradesInfo;
    std::vector<UpgradeInfo> StabilizerUpgradesInfo;

    // A new list: engine, transmission, suspension, wheels, gun, battery, male, turbo, stabilizer.
    std::vector<const UpgradeInfo*> AllUpgrades() const;
    std::string LocalizedName() const;
    // The first step of AllUpgrades with that id, or null.
    const UpgradeInfo* GetUpgradeById(const std::string& upgradeId) const;
    // The ladder of a category; null for None or any other value.
    const std::vector<UpgradeInfo>* GetUpgradeForType(UpgradeType type) const;
    // The ladder of the category whose upgrade component is `Controller`; null for any other class.
    template <class Controller>
    const std::vector<UpgradeInfo>* GetUpgradeForType() const;
    // The last step of the ladder, in ladder order, that the player owns (not the end of an unbroken
    // run of owned steps); null when none is owned.
    const UpgradeInfo* GetInstalledUpgradeForType(UpgradeType type) const;
    // The last step of every ladder is owned.
    bool IsRoverFullyUpgraded() const;
    // The first real turbo (the second turbo step) is owned.
    bool IsRoverWithTurbo() const;
    // Creates the rover's template in the current scene and returns its controller; the caller owns
    // the object. (A template so that this catalog header need not include the rover code.)
    template <class Controller = RoverController>
    Controller* InstantiateCar() const;

    void Fields(engine::FieldVisitor& v) {
        v("Id", Id);
        v("Currency", Currency);
        v("NameLocalizationKey", NameLocalizationKey);
        v("EngineUpgradesInfo", EngineUpgradesInfo);
        v("TransmissionUpgradesInfo", TransmissionUpgradesInfo);
        v("SuspensionUpgradesInfo", SuspensionUpgradesInfo);
        v("WheelsUpgradesInfo", WheelsUpgradesInfo);
        v("GunUpgradesInfo", GunUpgradesInfo);
        v("BatteryUpgradesInfo", BatteryUpgradesInfo);
        v("MaleUpgradesInfo", MaleUpgradesInfo);
        v("TurboUpgradesInfo", TurboUpgradesInfo);
        v("StabilizerUpgradesInfo", StabilizerUpgradesInfo);
    }

private:
    bool IsPurchased(const UpgradeInfo& upgrade) const;
};

template <class Controller>
const std::vector<UpgradeInfo>* RoverInfo::GetUpgradeForType() const {
    if constexpr (std::is_same_v<Controller, EngineUpgradeController>)
        return &EngineUpgradesInfo;
    else if constexpr (std::is_same_v<Controller, TransmissionUpgradeController>)
        return &TransmissionUpgradesInfo;
    else if constexpr (std::is_same_v<Controller, SuspensionUpgradeController>)
        return &SuspensionUpgradesInfo;
    else if constexpr (std::is_same_v<Controller, WheelUpgradeController>)
        return &WheelsUpgradesInfo;
    else if constexpr (std::is_same_v<Controller, BatteryUpgradeController>)
        return &BatteryUpgradesInfo;
    else if constexpr (std::is_same_v<Controller, GunUpgradeController>)
        return &GunUpgradesInfo;
    else if constexpr (std::is_same_v<Controller, MaleUpgradeController>)
        return &MaleUpgradesInfo;
    else if constexpr (std::is_same_v<Controller, TurboUpgradeController>)
        return &TurboUpgradesInfo;
    else if constexpr (std::is_same_v<Controller, StabilizerUpgradeController>)
        return &StabilizerUpgradesInfo;
    else
        return nullptr;
}

template <class Controller>
Controller* RoverInfo::InstantiateCar() const {
    // A rover the catalog names but no template builds would leave the level without its player.
    if (!engine::Resources::TemplateExists(kTemplateFolder + Id)) {
        throw engine::ContentError("RoverSettings: rover \"" + Id +
                                   "\": field \"Id\": no object template \"" + kTemplateFolder + Id + "\"");
    }
    engine::GameObject* rover = engine::Resources::Instantiate(kTemplateFolder + Id);
    return rover ? rover->GetComponent<Controller>() : nullptr;
}
