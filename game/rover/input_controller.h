#pragma once
// The level screen's drive pedals turned into the shared drive command. The five pedals (and, on
// desktop, the keys that press them) set held states; once a frame, while the run is in Play, the
// held states become Acceleration, Turbo and Tilt, which the rover reads in its next frame and physics
// step. Brake beats turbo, turbo beats gas, the back tilt beats the forward one.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/rover/drive_command.h"

class PedalController;

class InputController : public engine::Component {
    VR_COMPONENT(InputController)
public:
    // The drive command of the current world; each new controller clears it.
    static std::int32_t Acceleration() { return DriveCommand::Current().Acceleration; }  // 1, -1 or 0
    static bool Turbo() { return DriveCommand::Current().Turbo; }
    static std::int32_t Tilt() { return DriveCommand::Current().Tilt; }  // -1 back, 1 forward, 0 none
    static DriveCommand& Command() { return DriveCommand::Current(); }

    // Held state of one pedal: true when a finger (or key) goes down on it, false when it lifts.
    void SetGas(bool state);
    void SetBreak(bool state);
    void SetTurbo(bool state);
    void SetBack(bool state);
    void SetFrw(bool state);

    void Fields(engine::FieldVisitor& v) override;
    // The on-screen pedals' size, a factor kept under "PedalSize" (the options set it).
    static constexpr const char* kPedalSizeKey = "PedalSize";
    static constexpr float kMinPedalSize = 0.75f, kMaxPedalSize = 1.5f;
    static float PedalSize();
    // Sizes the on-screen pedals by PedalSize(), around each pedal's own centre: at the run's start,
    // and again when the options over a paused run close.
    void ApplyPedalSize();

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

private:
    // Keys and pads (the actions of GameControls) hold the same pedals while they are down; Pause
    // opens the pause window, Restart starts the run again at once. The on-screen pedals hide while
    // keys or a pad are in use and come back at the first touch.
    void ReadKeys();
    void ShowPedals(bool visible);
    void ProcessInput();
    void UpdateParams();

    engine::Ref<PedalController> _gasPedal;
    engine::Ref<PedalController> _breakPedal;
    engine::Ref<PedalController> _backPedal;
    engine::Ref<PedalController> _frwPedal;
    engine::Ref<PedalController> _turboPedal;

    bool _isGas = false;
    bool _isTurbo = false;
    bool _isBreak = false;
    bool _isBack = false;
    bool _isForward = false;

    struct Held {
        bool gas = false, brake = false, turbo = false, back = false, forward = false;
    };
    Held _keys;  // what the keys and pads hold this frame
    bool _pedalsShown = true;
};
