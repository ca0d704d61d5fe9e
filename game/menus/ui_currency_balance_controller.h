#pragma once
// The credit balance of the menus: "<balance> CR". The number changes at once; the label flashes red
// when the balance went down and green otherwise, then settles back on its resting colour within
// about a second. It listens to balance changes only while shown, and reads the balance afresh
// (without a flash) whenever it is shown again.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/data/currency_info.h"

class ProgressManager;
class UICurrencyBalanceController : public engine::Component {
    VR_COMPONENT(UICurrencyBalanceController)
public:
    std::int64_t ShownValue() const { return _curentLabelValue; }

    void Fields(engine::FieldVisitor& v) override {
        v("_label", _label);
        v("_currency", _currency);
        v("_defaultColor", _defaultColor);
    }
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowBalance(bool withFlash);
    void Flash(std::int64_t difference);
    engine::Routine FlashRoutine(engine::Color flashColor);

    engine::Ref<engine::Text> _label;
    std::shared_ptr<const CurrencyInfo> _currency;
    engine::Color _defaultColor{1, 1, 1, 1};
    std::int64_t _curentLabelValue = 0;
    engine::RoutineHandle _animationRoutine = 0;
    engine::Ref<ProgressManager> _progress;
    engine::Subscription _balanceSubscription = 0;
};
