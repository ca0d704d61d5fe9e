/*
 * Keeps one static table of named actions and works out whether an action is held, was just
 * pressed, or how far it is pushed, by asking Input about the keys, buttons and axes bound to it.
 * Define fills the table and lays the player's saved keys over the defaults. Rebind and
 * ResetToDefaults change the live keys and the preferences in the same call. Actions are looked up
 * by name, and an unknown name answers false, 0, null or an empty text instead of failing.
 */
#include "engine/input/input_actions.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/input/input.h"

namespace engine {
namespace {

std::vector<InputAction>& Actions() {
    static std::vector<InputAction> actions;
    return actions;
}

InputAction* FindMutable(const std::string& name) {
    for (auto& a : Actions()) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

// The separator depends on the use: "," for the preferences, where KeysFromText splits on it, and
// ", " for KeysText.
std::string KeysToText(const std::vector<SDL_Scancode>& keys, const char* separator) {
    std::string text;
    for (SDL_Scancode key : keys) {
        if (!text.empty()) text += separator;
        text += SDL_GetScancodeName(key);
    }
    return text;
}

// A saved binding: scancode names joined by ","; an unknown name is skipped (and logged).
std::vector<SDL_Scancode> KeysFromText(const std::string& action, const std::string& text) {
    std::vector<SDL_Scancode> keys;
    size_t start = 0;
    // "Right,D" gives "Right" up to the comma at 5, then "D" from 6 with no comma left, which ends
    // the loop. An empty text makes one pass with an empty name and returns no keys.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string name = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!name.empty()) {
            SDL_Scancode key = SDL_GetScancodeFromName(name.c_str());
            if (key == SDL_SCANCODE_UNKNOWN)
                Log::Warning("Saved controls for ", action, " name an unknown key \"", name, "\"");
            else
                keys.push_back(key);
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return keys;
}

float AxisValue(const ActionAxis& a) {
    // With direction -1 a deflection of -0.8 gives 0.8, while +0.8 gives -0.8 and is cut to 0, so
    // opposite actions can share one axis.
    return std::max(0.0f, Input::GetAxis(a.axis) * a.direction);
}

}  // namespace

void InputActions::Define(const std::string& name, std::vector<SDL_Scancode> defaultKeys,
                          std::vector<SDL_GameControllerButton> buttons, std::vector<ActionAxis> axes) {
    InputAction action{name, std::move(defaultKeys), std::move(buttons), std::move(axes), {}};
    action.keys = action.defaultKeys;
    // Saved and empty: the player's key went to another action, and this one stays unbound.
    if (Prefs::HasKey(PrefsKey(name))) action.keys = KeysFromText(name, Prefs::GetString(PrefsKey(name)));
    // Redefining overwrites the entry in place and keeps its position in All(). Adding one may
    // move the whole vector, so a pointer from Find must not be kept across Define.
    if (InputAction* existing = FindMutable(name))
        *existing = std::move(action);
    else
        Actions().push_back(std::move(action));
}

void InputActions::Clear() {
    Actions().clear();
}
const std::vector<InputAction>& InputActions::All() {
    return Actions();
}
const InputAction* InputActions::Find(const std::string& name) {
    return FindMutable(name);
}

bool InputActions::Held(const std::string& name) {
    const InputAction* a = Find(name);
    if (!a) return false;
    for (SDL_Scancode key : a->keys) {
        if (Input::GetKey(key)) return true;
    }
    for (auto button : a->buttons) {
        if (Input::GetButton(button)) return true;
    }
    for (const ActionAxis& axis : a->axes) {
        if (AxisValue(axis) >= kAxisPress) return true;
    }
    return false;
}

// Axes are not asked here, so an action worked by a trigger alone can be Held without being
// Pressed.
bool InputActions::Pressed(const std::string& name) {
    const InputAction* a = Find(name);
    if (!a) return false;
    for (SDL_Scancode key : a->keys) {
        if (Input::GetKeyDown(key)) return true;
    }
    for (auto button : a->buttons) {
        if (Input::GetButtonDown(button)) return true;
    }
    return false;
}

float InputActions::Value(const std::string& name) {
    const InputAction* a = Find(name);
    if (!a) return 0;
    float value = 0;
    for (SDL_Scancode key : a->keys) {
        if (Input::GetKey(key)) return 1;
    }
    for (auto button : a->buttons) {
        if (Input::GetButton(button)) return 1;
    }
    for (const ActionAxis& axis : a->axes) value = std::max(value, AxisValue(axis));
    return value;
}

bool InputActions::Rebind(const std::string& name, SDL_Scancode key) {
    InputAction* target = FindMutable(name);
    // Checked before the loop below, so a refused call takes no key from another action.
    if (!target || key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) return false;
    for (auto& other : Actions()) {
        if (&other == target || std::find(other.keys.begin(), other.keys.end(), key) == other.keys.end())
            continue;
        // An action left without keys saves an empty text, which Define takes as unbound instead
        // of going back to the defaults.
        std::erase(other.keys, key);
        Prefs::SetString(PrefsKey(other.name), KeysToText(other.keys, ","));
    }
    target->keys = {key};
    Prefs::SetString(PrefsKey(name), KeysToText(target->keys, ","));
    return true;
}

void InputActions::ResetToDefaults() {
    for (auto& a : Actions()) {
        a.keys = a.defaultKeys;
        // With the entry deleted, a later Define finds no saved text and keeps the default keys.
        Prefs::DeleteKey(PrefsKey(a.name));
    }
}

std::string InputActions::KeysText(const std::string& name) {
    const InputAction* a = Find(name);
    return a ? KeysToText(a->keys, ", ") : std::string();
}

}  // namespace engine
