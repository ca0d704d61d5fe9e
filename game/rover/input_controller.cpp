#include "game/rover/input_controller.h"

#include <SDL.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_navigation.h"
#include "game/rover/pedal_controller.h"
#include "game/world/gameplay_controller.h"

VR_REGISTER_COMPONENT(InputController);

namespace {

// A key going down presses its pedal, going up lets it go, just as a finger on the screen would.
void FollowKeys(SDL_Keycode first, SDL_Keycode second, InputController& input,
                void (InputController::*set)(bool)) {
    using engine::Input;
    if (Input::GetKeyDown(first) || Input::GetKeyDown(second)) (input.*set)(true);
    if ((Input::GetKeyUp(first) || Input::GetKeyUp(second)) && !Input::GetKey(first) &&
        !Input::GetKey(second)) {
        (input.*set)(false);
    }
}

void SetPressed(const engine::Ref<PedalController>& pedal, bool pressed) {
    if (pedal) pedal->SetPressed(pressed);
}

}  // namespace

void InputController::Awake() {
    Command().Clear();
}

void InputController::OnDisable() {
    engine::UiNavigation::Of(gameObject().world()).SetSuspended(false);
}

void InputController::SetGas(bool state) {
    _isGas = state;
}
void InputController::SetBreak(bool state) {
    _isBreak = state;
}
void InputController::SetTurbo(bool state) {
    _isTurbo = state;
}
void InputController::SetBack(bool state) {
    _isBack = state;
}
void InputController::SetFrw(bool state) {
    _isForward = state;
}

void InputController::Update() {
    // While the rover runs the arrow keys drive; the interface takes them only when the run stops.
    engine::UiNavigation::Of(gameObject().world())
        .SetSuspended(GameplayController::State == GameplayState::Play);
    ReadKeys();
    if (GameplayController::State() == GameplayState::Play) {
        ProcessInput();
        UpdateParams();
        return;
    }
    // Outside play the gas and brake are let go by force: a finger resting on them through a pause
    // has to press again. Turbo and the tilt pedals keep their held state.
    _isGas = false;
    _isBreak = false;
    Command().Acceleration = 0;
    Command().Tilt = 0;
}

void InputController::ReadKeys() {
    FollowKeys(SDLK_LEFT, SDLK_a, *this, &InputController::SetBreak);
    FollowKeys(SDLK_RIGHT, SDLK_d, *this, &InputController::SetGas);
    FollowKeys(SDLK_q, SDLK_s, *this, &InputController::SetBack);
    FollowKeys(SDLK_e, SDLK_w, *this, &InputController::SetFrw);
    using engine::Input;
    const bool turboDown =
        Input::GetKeyDown(SDLK_LSHIFT) || Input::GetKeyDown(SDLK_RSHIFT) || Input::GetKeyDown(SDLK_SPACE);
    const bool turboHeld =
        Input::GetKey(SDLK_LSHIFT) || Input::GetKey(SDLK_RSHIFT) || Input::GetKey(SDLK_SPACE);
    const bool turboUp =
        Input::GetKeyUp(SDLK_LSHIFT) || Input::GetKeyUp(SDLK_RSHIFT) || Input::GetKeyUp(SDLK_SPACE);
    if (turboDown) SetTurbo(true);
    if (turboUp && !turboHeld) SetTurbo(false);

    if (Input::GetKeyDown(SDLK_ESCAPE) && GameplayController::State() == GameplayState::Play) {
        if (auto* session = gameObject().world().FindObjectOfType<GameplayController>()) session->Pause();
    }
}

void InputController::ProcessInput() {
    SetPressed(_gasPedal, _isGas);
    SetPressed(_breakPedal, _isBreak);
    SetPressed(_backPedal, _isBack);
    SetPressed(_frwPedal, _isForward);
    SetPressed(_turboPedal, _isTurbo);
}

void InputController::UpdateParams() {
    DriveCommand& command = Command();
    if (_isBreak) {
        command.Turbo = false;
        command.Acceleration = -1;
    } else if (_isTurbo) {
        command.Turbo = true;
        command.Acceleration = 1;
    } else {
        command.Turbo = false;
        command.Acceleration = _isGas ? 1 : 0;
    }
    command.Tilt = _isBack ? -1 : (_isForward ? 1 : 0);
}

void InputController::Fields(engine::FieldVisitor& v) {
    v("_gasPedal", _gasPedal);
    v("_breakPedal", _breakPedal);
    v("_backPedal", _backPedal);
    v("_frwPedal", _frwPedal);
    v("_turboPedal", _turboPedal);
}
