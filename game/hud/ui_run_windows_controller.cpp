/*
 * Links the gameplay session's events to the two windows: a pause request hands the gameplay
 * controller to the pause window, and a finished run hands its figures to the result window. Each
 * window is looked up when its event fires, so an unset one simply stays closed.
 */
#include "game/hud/ui_run_windows_controller.h"

#include "game/hud/ui_pause_window_controller.h"
#include "game/hud/ui_result_window_controller.h"
#include "game/world/gameplay_controller.h"

VR_REGISTER_COMPONENT(UIRunWindowsController);

void UIRunWindowsController::Fields(engine::FieldVisitor& v) {
    v("_pauseWindow", _pauseWindow);
    v("_resultWindow", _resultWindow);
}

void UIRunWindowsController::Awake() {
    GameplaySession& session = GameplaySession::Current();
    _pauseSubscription = session.OnPauseWindowRequested.Subscribe([this](GameplayController& gameplay) {
        if (UIPauseWindowController* window = _pauseWindow.Get())
            window->Show(&gameplay, kPauseWindowAnimationTime);
    });
    _resultSubscription = session.OnRunFinished.Subscribe(
        [this](std::int32_t earnedCredits, std::int32_t distance, GameResult result) {
            if (UIResultWindowController* window = _resultWindow.Get())
                window->Show(earnedCredits, distance, result);
        });
}

void UIRunWindowsController::OnDestroy() {
    // Both handlers capture this object, so they must leave the session before it goes; a later
    // event would otherwise call into a destroyed controller.
    GameplaySession& session = GameplaySession::Current();
    session.OnPauseWindowRequested.Unsubscribe(_pauseSubscription);
    session.OnRunFinished.Unsubscribe(_resultSubscription);
}
