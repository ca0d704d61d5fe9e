#pragma once
// Named player actions ("Gas", "Pause", ...) bound to keys, gamepad buttons and a gamepad axis. The
// game defines each action once with its default keys; the player may rebind the keys, and what they
// chose is kept in the preference store under "controls.<action>" (scancode names joined by ","), so
// it survives a restart. Pad buttons and axes are fixed: every pad reads as the same standard layout.
//
// Keys are physical positions (see input.h). A key bound to one action and then to another leaves the
// first: two actions never share a key.
#include <SDL.h>

#include <string>
#include <vector>

namespace engine {

struct ActionAxis {
    SDL_GameControllerAxis axis = SDL_CONTROLLER_AXIS_INVALID;
    float direction = 1;  // +1: positive deflection acts, -1: negative
};

struct InputAction {
    std::string name;
    std::vector<SDL_Scancode> defaultKeys;
    std::vector<SDL_GameControllerButton> buttons;
    std::vector<ActionAxis> axes;
    std::vector<SDL_Scancode> keys;  // as bound now
};

class InputActions {
public:
    static constexpr float kAxisPress = 0.5f;  // an axis past half way holds its action

    // Adds (or redefines) an action and applies a binding kept in the preferences.
    static void Define(const std::string& name, std::vector<SDL_Scancode> defaultKeys,
                       std::vector<SDL_GameControllerButton> buttons = {}, std::vector<ActionAxis> axes = {});
    static void Clear();
    static const std::vector<InputAction>& All();
    static const InputAction* Find(const std::string& name);

    static bool Held(const std::string& name);
    static bool Pressed(const std::string& name);  // a bound key or button went down this frame
    // 0..1: a held key or button gives 1, an axis its deflection in the action's direction.
    static float Value(const std::string& name);

    // Makes `key` the action's only key (taking it off any other action) and saves the choice.
    static bool Rebind(const std::string& name, SDL_Scancode key);
    static void ResetToDefaults();                         // every action, and forgets the saved choices
    static std::string KeysText(const std::string& name);  // "Right, D"
    static std::string PrefsKey(const std::string& name) { return "controls." + name; }
};

}  // namespace engine
