/*
 * Keeps a label in step with the balance of one currency and flashes its colour on a change.
 * Enabling the component subscribes to the progress manager and draws the balance once without a
 * flash; after that each event for this currency draws it again. The last drawn value is kept, and
 * its difference from the new balance picks the flash colour.
 */
#include "game/menus/ui_currency_balance_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "game/data/progress_manager.h"

VR_REGISTER_COMPONENT(UICurrencyBalanceController);

void UICurrencyBalanceController::OnEnable() {
    _progress = ProgressManager::Instance();
    _balanceSubscription =
        _progress->OnCurrencyBalanceChanged.Subscribe([this](const std::string& currencyId, std::int64_t) {
            if (_currency && currencyId == _currency->Id()) ShowBalance(true);
        });
    ShowBalance(false);
}

void UICurrencyBalanceController::OnDisable() {
    // The manager may already be gone when the app closes; a new one must not be made for this.
    if (ProgressManager* progress = _progress.Get())
        progress->OnCurrencyBalanceChanged.Unsubscribe(_balanceSubscription);
    _balanceSubscription = 0;
}

void UICurrencyBalanceController::ShowBalance(bool withFlash) {
    const std::int64_t balance = _currency ? ProgressManager::Instance()->GetCurrencyBalance(*_currency) : 0;
    // Must run before the stored value is overwritten below: with 500 shown and a balance of 350
    // the difference is -150, so red; zero counts as green.
    if (withFlash) Flash(balance - _curentLabelValue);
    if (engine::Text* label = _label.Get()) label->SetText(std::to_string(balance) + " CR");
    _curentLabelValue = balance;
}

void UICurrencyBalanceController::Flash(std::int64_t difference) {
    if (_animationRoutine) StopRoutine(_animationRoutine);
    const engine::Color red{1, 0, 0, 1};
    const engine::Color green{0, 1, 0, 1};
    _animationRoutine = StartRoutine(FlashRoutine(difference < 0 ? red : green));
}

engine::Routine UICurrencyBalanceController::FlashRoutine(engine::Color flashColor) {
    engine::Text* label = _label.Get();
    if (!label) co_return;
    label->color = flashColor;
    float t = 0;
    while (t < 1) {
        t = engine::MoveTowards(t, 1, engine::Time::deltaTime());
        // Each step blends from the colour already reached, so the fade runs faster than linear,
        // and t = 1 lands exactly on the resting colour. The label is fetched anew because it may
        // go away between frames.
        if (engine::Text* shown = _label.Get())
            shown->color = engine::Color::Lerp(shown->color, _defaultColor, std::clamp(t, 0.0f, 1.0f));
        co_await engine::WaitFrame{};
    }
    _animationRoutine = 0;
}
