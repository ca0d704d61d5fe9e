/*
 * Registers each player action with its default keys and pad controls, and maps action names to
 * localization keys. An action added to the header needs an entry in both functions here.
 */
#include "game/shell/game_controls.h"

#include <cstring>

#include "engine/input/input_actions.h"

void GameControls::Define() {
    using engine::InputActions;
    // The empty list is the pad buttons: gas has only axes. The number beside an axis is the
    // direction that counts, and SDL's vertical stick axes are negative upwards, so -1 means stick
    // up. Brake takes the other half of the same stick.
    InputActions::Define(kGas, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D}, {},
                         {{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1}, {SDL_CONTROLLER_AXIS_RIGHTY, -1}});
    InputActions::Define(kBrake, {SDL_SCANCODE_LEFT, SDL_SCANCODE_A}, {},
                         {{SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1}, {SDL_CONTROLLER_AXIS_RIGHTY, 1}});
    InputActions::Define(kTurbo, {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_SPACE},
                         {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_LEFTSHOULDER});
    InputActions::Define(kTiltBack, {SDL_SCANCODE_Q, SDL_SCANCODE_S}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT},
                         {{SDL_CONTROLLER_AXIS_LEFTX, -1}});
    InputActions::Define(kTiltForward, {SDL_SCANCODE_E, SDL_SCANCODE_W}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
                         {{SDL_CONTROLLER_AXIS_LEFTX, 1}});
    InputActions::Define(kPause, {SDL_SCANCODE_ESCAPE}, {SDL_CONTROLLER_BUTTON_START});
    InputActions::Define(kRestart, {SDL_SCANCODE_R}, {SDL_CONTROLLER_BUTTON_BACK});
}

// Compares the text rather than the pointers, so a name built elsewhere matches too. The action
// must not be null; an unknown name gives an empty string.
const char* GameControls::NameKey(const char* action) {
    if (std::strcmp(action, kGas) == 0) return "control.gas";
    if (std::strcmp(action, kBrake) == 0) return "control.brake";
    if (std::strcmp(action, kTurbo) == 0) return "control.turbo";
    if (std::strcmp(action, kTiltBack) == 0) return "control.tilt_back";
    if (std::strcmp(action, kTiltForward) == 0) return "control.tilt_forward";
    if (std::strcmp(action, kPause) == 0) return "control.pause";
    if (std::strcmp(action, kRestart) == 0) return "control.restart";
    return "";
}
