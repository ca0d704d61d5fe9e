/*
 * Walks the player through steps laid over the HUD. Awake picks the layout, wires the tap target
 * and looks up the HUD; Start then begins the main steps, or goes on to the turbo step or the end
 * if they were seen before. Taps, Enter and the pad's A all go through NextStep, which acts on
 * _currentStepIndex: 0 and up is the next main step, -1 means the turbo step is showing.
 */
#include "game/hud/ui_tutorial_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "game/data/gameplay_context.h"
#include "game/data/progress_manager.h"
#include "game/data/rover_info.h"
#include "game/world/gameplay_session.h"

VR_REGISTER_COMPONENT(UITutorialController);

void UITutorialController::Fields(engine::FieldVisitor& v) {
    v("_hudRaycaster", _hudRaycaster);
    v("_hudName", _hudName);
    v("_aspectBorder", _aspectBorder);
    v("_wide", _wide);
    v("_narrow", _narrow);
    v("_steps", _steps);
    v("_turboStep", _turboStep);
    v("_tapTarget", _tapTarget);
}

void UITutorialController::Awake() {
    // With the default border of 1.5, 1920x1080 (1.78) is wide and 1024x768 (1.33) narrow; exactly
    // 1.5 counts as wide.
    const bool wide = _aspectBorder <= float(engine::Screen::width()) / float(engine::Screen::height());
    if (auto* o = _wide.Get()) o->SetActive(wide);
    if (auto* o = _narrow.Get()) o->SetActive(!wide);
    if (auto* tap = _tapTarget.Get()) tap->onClick.Subscribe([this] { NextStep(); });
    _stateSubscription =
        gameObject().world().System<GameplaySession>().OnStateChanged.Subscribe([this](GameplayState state) {
            // An overlay already marked for destruction is skipped, so Hide does not run on it
            // again.
            if (state == GameplayState::Finished && !gameObject().IsPendingDestroy()) Hide();
        });
    if (!_hudRaycaster && !_hudName.empty()) {
        for (auto& o : gameObject().world().Objects()) {
            // Only root objects not about to be destroyed count, and the search ends at the first
            // match even if it has no touch receiver.
            if (!o || o->parent() || o->name() != _hudName || o->IsPendingDestroy()) continue;
            if (auto* receiver = o->GetComponent<engine::TouchReceiver>()) _hudRaycaster = receiver;
            break;
        }
    }
}

void UITutorialController::Start() {
    ProgressManager* progress = ProgressManager::Instance();
    if (progress->GetInt(kFirstStartKey, 0) != 0) {
        ShowTurbo();
        return;
    }
    SetHudTouches(false);
    progress->SetInt(kFirstStartKey, 1);
    NextStep();
}

void UITutorialController::Update() {
    using engine::Input;
    for (SDL_Scancode key : {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}) {
        if (!Input::GetKeyDown(key)) continue;
        Input::ConsumeKeyDown(key);
        NextStep();
        // At most one step per frame, even if both Enter keys or the pad's A go down together.
        return;
    }
    if (Input::GetButtonDown(SDL_CONTROLLER_BUTTON_A)) {
        Input::ConsumeButtonDown(SDL_CONTROLLER_BUTTON_A);
        NextStep();
    }
}

void UITutorialController::OnDestroy() {
    gameObject().world().System<GameplaySession>().OnStateChanged.Unsubscribe(_stateSubscription);
}

void UITutorialController::NextStep() {
    if (_currentStepIndex < 0) {
        Hide();
    } else if (_currentStepIndex >= static_cast<int>(_steps.size())) {
        // With three steps, Start shows step 0 and leaves the index at 1; two taps show the others
        // and the third lands here.
        ShowTurbo();
    } else {
        ActivateStep(_currentStepIndex);
        ++_currentStepIndex;
    }
}

void UITutorialController::ShowTurbo() {
    ProgressManager* progress = ProgressManager::Instance();
    const RoverInfo* rover =
        GameplayContext::IsInitialized() ? GameplayContext::Instance()->SelectedRover() : nullptr;
    // Without a turbo rover the flag stays unset, so the step can still come in a later run.
    if (progress->GetInt(kTurboStepKey, 0) != 0 || !rover || !rover->IsRoverWithTurbo()) {
        Hide();
        return;
    }
    SetHudTouches(false);
    progress->SetInt(kTurboStepKey, 1);
    _currentStepIndex = -1;
    // No index equals -1, so this switches every main step off.
    ActivateStep(-1);
    if (auto* o = _turboStep.Get()) o->SetActive(true);
}

void UITutorialController::ActivateStep(int stepIndex) {
    for (int i = 0; i < static_cast<int>(_steps.size()); ++i) {
        if (auto* step = _steps[i].Get()) step->SetActive(i == stepIndex);
    }
}

void UITutorialController::SetHudTouches(bool on) {
    if (auto* receiver = _hudRaycaster.Get()) receiver->SetEnabled(on);
}

void UITutorialController::Hide() {
    SetHudTouches(true);
    gameObject().SetActive(false);
    engine::GameObject::Destroy(&gameObject());
}
