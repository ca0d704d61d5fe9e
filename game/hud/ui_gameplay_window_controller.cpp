/*
 * Opens and closes a window by scaling its inner panel and fading its background. Show locks the
 * window and the end of the grow animation unlocks it; Hide does nothing while the window is
 * locked, so one that is still opening or closing cannot be closed again. Hide reuses the
 * animation time given to the last Show.
 */
#include "game/hud/ui_gameplay_window_controller.h"

#include "engine/core/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/scaled_snapshot.h"
#include "game/world/gameplay_controller.h"

void UIGameplayWindowController::Fields(engine::FieldVisitor& v) {
    v("_animationTime", _animationTime);
    v("_inner", _inner);
    v("_background", _background);
}

void UIGameplayWindowController::Show(::GameplayController* gameplayController, float animationTime) {
    GameplayController = gameplayController;
    _animationTime = animationTime;
    Lock();
    if (engine::GameObject* inner = _inner.Get()) {
        // While it grows in and shrinks away the panel is drawn as one picture, not part by part.
        if (!inner->GetComponent<engine::ScaledSnapshot>()) inner->AddComponent<engine::ScaledSnapshot>();
        // Scale and background alpha are zeroed before activation, so the window does not appear
        // at full size ahead of the first tween step.
        inner->transform().SetLocalScale(engine::Vec3{0, 0, 0});
    }
    if (engine::Image* background = _background.Get()) background->color = engine::Color{0, 0, 0, 0};
    gameObject().SetActive(true);
    StartRoutine(ShowRoutine());
}

engine::Routine UIGameplayWindowController::ShowRoutine() {
    co_await engine::WaitFrame{};
    if (engine::GameObject* inner = _inner.Get()) {
        engine::Tween::ScaleTo(*inner, engine::Vec3{1, 1, 1}, _animationTime)
            .SetEase(engine::Ease::OutBack)
            .SetRealtime(true)
            .OnComplete([this] { Unlock(); });
    } else {
        // With no panel there is no tween whose end would release the lock, so it is released
        // here.
        Unlock();
    }
    engine::Tween::Float(
        0, kBackgroundAlpha, _animationTime, [this](float a) { SetBackgroundAlpha(a); }, &gameObject())
        .SetRealtime(true);
}

void UIGameplayWindowController::Hide() {
    if (Locked) return;
    Lock();
    // Fading from the current alpha avoids a jump at the start.
    float from = _background ? _background->color.a : 0;
    engine::Tween::Float(
        from, 0, _animationTime, [this](float a) { SetBackgroundAlpha(a); }, &gameObject())
        .SetRealtime(true);
    // Runs when the shrink ends, not the fade; without a panel it runs at once and the fade is not
    // waited for.
    auto closed = [this] {
        gameObject().SetActive(false);
        Unlock();
    };
    if (engine::GameObject* inner = _inner.Get()) {
        engine::Tween::ScaleTo(*inner, engine::Vec3{0, 0, 0}, _animationTime)
            .SetEase(engine::Ease::Linear)
            .SetRealtime(true)
            .OnComplete(closed);
    } else {
        closed();
    }
}

void UIGameplayWindowController::SetBackgroundAlpha(float alpha) {
    if (engine::Image* background = _background.Get()) background->color.a = alpha;
}
