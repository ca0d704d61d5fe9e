#pragma once
// The level screen's drive pedals turned into the shared drive command. The five pedals (and, on
// desktop, the keys that press them) set held states; once a frame, while the run is in Play, the
// held states become Acceleration, Turbo and Tilt, which the rover reads in its next frame and physics
// step. Brake beats turbo, turbo beats gas, the back tilt beats the forward one.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class PedalController;

class InputController : public engine::Component {
    VR_COMPONENT(InputController)
public:
    // The drive command. Statics, so they outlive a level screen; each new controller clears them.
    inline static std::int32_t Acceleration = 0;  // 1 forward, -1 brake / reverse, 0 none
    inline static bool Turbo = false;             // the turbo pedal is the active pedal
    inline static std::int32_t Tilt = 0;          // -1 back pedal, 1 forward pedal, 0 none

    // Held state of one pedal: true when a finger (or key) goes down on it, false when it lifts.
    void SetGas(bool state);
    void SetBreak(bool state);
    void SetTurbo(bool state);
    void SetBack(bool state);
    void SetFrw(bool state);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    // Desktop keys press the same pedals: Left/A brake, Right/D gas, Q/S tilt back, E/W tilt forward,
    // Shift/Space turbo, Escape pauses the run.
    void ReadKeys();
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
};
