#include "game/hud/ui_pause_window_controller.h"

#include "engine/ui/button.h"
#include "game/world/gameplay_controller.h"

VR_REGISTER_COMPONENT(UIPauseWindowController);

void UIPauseWindowController::Fields(engine::FieldVisitor& v) {
    UIGameplayWindowController::Fields(v);
    v("_continueButton", _continueButton);
    v("_restartButton", _restartButton);
    v("_exitButton", _exitButton);
    v("_forceCompleteButton", _forceCompleteButton);
    v("_optionsButton", _optionsButton);
    v("_optionsWindow", _optionsWindow);
}

void UIPauseWindowController::Awake() {
    // The window and its buttons die together, so the subscriptions are never dropped.
    if (auto* b = _continueButton.Get()) b->onClick.Subscribe([this] { Continue(); });
    if (auto* b = _restartButton.Get()) b->onClick.Subscribe([this] { Restart(); });
    if (auto* b = _exitButton.Get()) b->onClick.Subscribe([this] { Exit(); });
    if (auto* b = _forceCompleteButton.Get()) b->onClick.Subscribe([this] { ForceComplete(); });
    if (auto* b = _optionsButton.Get()) b->onClick.Subscribe([this] { OpenOptions(); });
    if (auto* options = _optionsWindow.Get()) {
        options->OnClosed.Subscribe([this] {
            if (engine::GameObject* inner = Inner()) inner->SetActive(true);
        });
    }
}

void UIPauseWindowController::Continue() {
    // Pressed while the window is still opening, the hide would be dropped and the window would stay
    // over the running game; the press is ignored instead, so the run only resumes with the window gone.
    if (Locked) return;
    Hide();
    if (auto* session = GameplayController.Get()) session->Continue();
}

void UIPauseWindowController::Restart() {
    if (auto* session = GameplayController.Get()) session->Restart();
}

void UIPauseWindowController::Exit() {
    if (auto* session = GameplayController.Get()) session->Exit();
}

void UIPauseWindowController::ForceComplete() {
    if (auto* session = GameplayController.Get()) session->ForceComplete();
}

void UIPauseWindowController::OpenOptions() {
    UIOptionsWindowController* options = _optionsWindow.Get();
    if (Locked || !options) return;
    // The options take the pause window's place; its dimmed background stays under them.
    if (engine::GameObject* inner = Inner()) inner->SetActive(false);
    options->Show(GameplayController.Get(), AnimationTime());
}
