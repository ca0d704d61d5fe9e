#include "game/rover/upgrade_table.h"

#include "game/data/progress_manager.h"

BaseUpgradeController* UpgradeTable::Installed(UpgradeType type) const {
    if (type == UpgradeType::None || Index(type) >= kCategoryCount) return nullptr;
    return _installed[Index(type)].Get();
}

std::vector<BaseUpgradeController*> UpgradeTable::Steps(UpgradeType type) const {
    std::vector<BaseUpgradeController*> out;
    ForEachCategory([&](UpgradeType category, const auto& list) {
        if (category != type) return;
        for (const auto& step : list) out.push_back(step.Get());
    });
    return out;
}

void UpgradeTable::Fields(engine::FieldVisitor& v) {
    // The category travels as a type, not a value, because UpgradeSlot needs it at compile time to
    // name the field.
    auto visit = [&v](auto type, auto& list) { v(UpgradeSlot<decltype(type)::value>::kField, list); };
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (visit(std::integral_constant<UpgradeType, static_cast<UpgradeType>(I + 1)>{}, std::get<I>(_steps)),
         ...);
    }
    (std::make_index_sequence<kCategoryCount>{});
}

void UpgradeTable::Assemble(const std::string& roverId) {
    ProgressManager* progress = ProgressManager::Instance();
    for (UpgradeType type : kAssemblyOrder) {
        const std::vector<BaseUpgradeController*> steps = Steps(type);
        BaseUpgradeController* installed = steps.empty() ? nullptr : steps.front();
        // The scan runs to the end, so the last purchased step wins even across gaps: with steps
        // A, B, C and only C bought, C is installed.
        for (BaseUpgradeController* step : steps) {
            if (step && progress->IsUpgradePurchased(roverId, step->Id())) installed = step;
        }
        for (BaseUpgradeController* step : steps) {
            if (step && step != installed) step->Disable();
        }
        if (installed) {
            installed->Enable();
            installed->Init();
        }
        _installed[Index(type)] = installed;
    }
}

bool UpgradeTable::IsFullyUpgraded() const {
    bool full = true;
    ForEachCategory([&](UpgradeType type, const auto& list) {
        // A category without steps counts as not full, and one such category makes the whole
        // result false.
        full = full && !list.empty() && _installed[Index(type)] &&
               list.back().Get() == _installed[Index(type)].Get();
    });
    return full;
}
