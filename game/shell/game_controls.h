#pragma once
// The player's actions and their default keys and pad controls. Keys are positions on the keyboard
// (the US labels are given); the player rebinds keys in the options, pad controls are fixed:
//
//   Gas          Right, D       right trigger, right stick up
//   Brake        Left, A        left trigger, right stick down (reverses when slow)
//   Turbo        Left Shift, Right Shift, Space     right or left shoulder
//   TiltBack     Q, S           left stick left, d-pad left
//   TiltForward  E, W           left stick right, d-pad right
//   Pause        Escape         Start
//   Restart      R              Back (the run starts again at once)
#include <array>

class GameControls {
public:
    static constexpr const char* kGas = "Gas";
    static constexpr const char* kBrake = "Brake";
    static constexpr const char* kTurbo = "Turbo";
    static constexpr const char* kTiltBack = "TiltBack";
    static constexpr const char* kTiltForward = "TiltForward";
    static constexpr const char* kPause = "Pause";
    static constexpr const char* kRestart = "Restart";
    static constexpr std::array<const char*, 7> kAll{kGas,         kBrake, kTurbo,  kTiltBack,
                                                     kTiltForward, kPause, kRestart};

    // Defines every action with its defaults and applies the keys kept in the preferences. Called at
    // start-up, after the preference store is read.
    static void Define();
    // The localization key of an action's name in the options ("control.gas").
    static const char* NameKey(const char* action);
};
