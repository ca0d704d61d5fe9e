#include "game/rover/input_controller.h"

#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_actions.h"
#include "engine/ui/ui_navigation.h"
#include "game/rover/pedal_controller.h"
#include "game/shell/game_controls.h"
#include "game/world/gameplay_controller.h"

VR_REGISTER_COMPONENT(InputController);

namespace {

void SetPressed(const engine::Ref<PedalController>& pedal, bool pressed) {
    if (pedal) pedal->SetPressed(pressed);
}

}  // namespace

void InputController::Awake() {
    Command().Clear();
    if (!engine::InputActions::Find(GameControls::kGas)) GameControls::Define();
}

void InputController::Start() {
    ApplyPedalSize();
}

void InputController::ApplyPedalSize() {
    const float size = PedalSize();
    for (auto* pedal : {&_gasPedal, &_breakPedal, &_backPedal, &_frwPedal, &_turboPedal}) {
        if (PedalController* p = pedal->Get()) p->transform().SetLocalScale(engine::Vec3{size, size, 1});
    }
}

float InputController::PedalSize() {
    const float size = engine::Prefs::GetFloat(kPedalSizeKey, 1.0f);
    return size >= kMinPedalSize && size <= kMaxPedalSize ? size : 1.0f;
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
        .SetSuspended(GameplayController::State() == GameplayState::Play);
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
    using engine::InputActions;
    // Keys and pad controls are read as held, not as presses: a key still down after Continue drives
    // again at once (fingers on the pedals have to press again).
    _keys.gas = InputActions::Held(GameControls::kGas);
    _keys.brake = InputActions::Held(GameControls::kBrake);
    _keys.turbo = InputActions::Held(GameControls::kTurbo);
    _keys.back = InputActions::Held(GameControls::kTiltBack);
    _keys.forward = InputActions::Held(GameControls::kTiltForward);

    ShowPedals(engine::Input::lastDevice() == engine::InputDevice::Touch);

    const GameplayState state = GameplayController::State();
    if (state != GameplayState::Play && state != GameplayState::Paused) return;
    const bool restart = InputActions::Pressed(GameControls::kRestart);
    const bool pause =
        !restart && InputActions::Pressed(GameControls::kPause) && state == GameplayState::Play;
    if (!restart && !pause) return;
    // A key the options are binding (over the paused run) is only a choice, not a command.
    if (engine::UiNavigation::Of(gameObject().world()).keyCapture()) return;
    // Looked for only when a key asks for it: a search of the world every frame costs more than the
    // rest of the input.
    auto* session = gameObject().world().FindObjectOfType<GameplayController>();
    if (!session) return;
    if (restart) {
        session->Restart();
    } else {
        session->Pause();
    }
}

void InputController::ShowPedals(bool visible) {
    if (visible == _pedalsShown) return;
    _pedalsShown = visible;
    for (auto* pedal : {&_gasPedal, &_breakPedal, &_backPedal, &_frwPedal, &_turboPedal}) {
        if (PedalController* p = pedal->Get()) p->gameObject().SetActive(visible);
    }
}

void InputController::ProcessInput() {
    SetPressed(_gasPedal, _isGas || _keys.gas);
    SetPressed(_breakPedal, _isBreak || _keys.brake);
    SetPressed(_backPedal, _isBack || _keys.back);
    SetPressed(_frwPedal, _isForward || _keys.forward);
    SetPressed(_turboPedal, _isTurbo || _keys.turbo);
}

void InputController::UpdateParams() {
    DriveCommand& command = Command();
    if (_isBreak || _keys.brake) {
        command.Turbo = false;
        command.Acceleration = -1;
    } else if (_isTurbo || _keys.turbo) {
        command.Turbo = true;
        command.Acceleration = 1;
    } else {
        command.Turbo = false;
        command.Acceleration = _isGas || _keys.gas ? 1 : 0;
    }
    command.Tilt = _isBack || _keys.back ? -1 : (_isForward || _keys.forward ? 1 : 0);
}

void InputController::Fields(engine::FieldVisitor& v) {
    v("_gasPedal", _gasPedal);
    v("_breakPedal", _breakPedal);
    v("_backPedal", _backPedal);
    v("_frwPedal", _frwPedal);
    v("_turboPedal", _turboPedal);
}
