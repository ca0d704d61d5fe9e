#pragma once
// The rover template's upgrade ladders as one table indexed by UpgradeType: for each of the nine
// categories the components of its steps (in ladder order, each on its own child object) and the one
// that assembly installed. UpgradeSlot<T> says which component class and which designer field belong
// to category T, so the lists stay typed and a template that puts the wrong kind of step in a list
// is refused when it loads.
#include <array>
#include <cstddef>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "game/data/upgrade_type.h"
#include "game/rover/base_upgrade_controller.h"
#include "game/rover/battery_upgrade_controller.h"
#include "game/rover/engine_upgrade_controller.h"
#include "game/rover/gun_upgrade_controller.h"
#include "game/rover/male_upgrade_controller.h"
#include "game/rover/stabilizer_upgrade_controller.h"
#include "game/rover/suspension_upgrade_controller.h"
#include "game/rover/transmission_upgrade_controller.h"
#include "game/rover/turbo_upgrade_controller.h"
#include "game/rover/wheel_upgrade_controller.h"

template <UpgradeType T>
struct UpgradeSlot;
template <>
struct UpgradeSlot<UpgradeType::Motor> {
    using Component = EngineUpgradeController;
    static constexpr const char* kField = "_engineUpgrades";
};
template <>
struct UpgradeSlot<UpgradeType::Transmission> {
    using Component = TransmissionUpgradeController;
    static constexpr const char* kField = "_transmissionUpgrades";
};
template <>
struct UpgradeSlot<UpgradeType::Suspension> {
    using Component = SuspensionUpgradeController;
    static constexpr const char* kField = "_suspensionUpgrades";
};
template <>
struct UpgradeSlot<UpgradeType::Wheels> {
    using Component = WheelUpgradeController;
    static constexpr const char* kField = "_wheelsUpgrades";
};
template <>
struct UpgradeSlot<UpgradeType::Battery> {
    using Component = BatteryUpgradeController;
    static constexpr const char* kField = "_fuelUpgrades";
};
template <>
struct UpgradeSlot<UpgradeType::Gun> {
    using Component = GunUpgradeController;
    static constexpr const char* kField = "_gunUpgrades";
};
template <>
struct UpgradeSlot<UpgradeType::Male> {
    using Component = MaleUpgradeController;
    static constexpr const char* kField = "_maleUpgrades";
};
template <>
struct UpgradeSlot<UpgradeType::Turbo> {
    using Component = TurboUpgradeController;
    static constexpr const char* kField = "_turboUpgrades";
};
template <>
struct UpgradeSlot<UpgradeType::Stabilizer> {
    using Component = StabilizerUpgradeController;
    static constexpr const char* kField = "_stabilizerUpgrades";
};

class UpgradeTable {
public:
    static constexpr std::size_t kCategoryCount = 9;
    // The order in which assembly installs the categories (the wheels last: they take the ram's
    // multiplier and feed the axes).
    static constexpr std::array<UpgradeType, kCategoryCount> kAssemblyOrder{
        UpgradeType::Motor,      UpgradeType::Transmission, UpgradeType::Suspension,
        UpgradeType::Gun,        UpgradeType::Male,         UpgradeType::Turbo,
        UpgradeType::Stabilizer, UpgradeType::Battery,      UpgradeType::Wheels};

    template <UpgradeType T>
    using ComponentOf = typename UpgradeSlot<T>::Component;
    template <UpgradeType T>
    using StepList = std::vector<engine::Ref<ComponentOf<T>>>;

    // The steps of category T, in ladder order.
    template <UpgradeType T>
    StepList<T>& Steps() {
        return std::get<Index(T)>(_steps);
    }
    template <UpgradeType T>
    const StepList<T>& Steps() const {
        return std::get<Index(T)>(_steps);
    }
    // The installed step of category T (null before assembly).
    template <UpgradeType T>
    ComponentOf<T>* Installed() const {
        // Only ever set from the category's own typed list.
        return static_cast<ComponentOf<T>*>(_installed[Index(T)].Get());
    }
    BaseUpgradeController* Installed(UpgradeType type) const;
    // The steps of one category seen through their base.
    std::vector<BaseUpgradeController*> Steps(UpgradeType type) const;

    // One designer field per category, named by UpgradeSlot<T>::kField.
    void Fields(engine::FieldVisitor& v);
    // For each category: the last owned step of `roverId` (the first step when none is owned) is
    // enabled and initialised, every other step is switched off with its object.
    void Assemble(const std::string& roverId);
    // Every category has its last step installed.
    bool IsFullyUpgraded() const;

private:
    static constexpr std::size_t Index(UpgradeType type) { return static_cast<std::size_t>(type) - 1; }
    template <class F>
    void ForEachCategory(F&& f) const {
        ForEachCategory(std::forward<F>(f), std::make_index_sequence<kCategoryCount>{});
    }
    template <class F, std::size_t... I>
    void ForEachCategory(F&& f, std::index_sequence<I...>) const {
        (f(static_cast<UpgradeType>(I + 1), std::get<I>(_steps)), ...);
    }

    std::tuple<StepList<UpgradeType::Motor>, StepList<UpgradeType::Transmission>,
               StepList<UpgradeType::Suspension>, StepList<UpgradeType::Wheels>,
               StepList<UpgradeType::Battery>, StepList<UpgradeType::Gun>, StepList<UpgradeType::Male>,
               StepList<UpgradeType::Turbo>, StepList<UpgradeType::Stabilizer>>
        _steps;
    std::array<engine::Ref<BaseUpgradeController>, kCategoryCount> _installed;
};
