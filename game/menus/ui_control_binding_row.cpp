/*
 * Writes an action's keys on its row and turns clicks on the row's button into Toggle calls on the
 * controls list above it. The row keeps no waiting state of its own: the list decides which row
 * waits and calls Show, which switches the text, the label and the tint together.
 */
#include "game/menus/ui_control_binding_row.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/input/input_actions.h"
#include "game/menus/ui_controls_list_controller.h"

VR_REGISTER_COMPONENT(UIControlBindingRow);

void UIControlBindingRow::Awake() {
    _button = GetComponent<engine::Button>();
    if (_button) {
        _clickSubscription = _button->onClick.Subscribe([this] {
            // The list is looked up at each click; a row with no list above it ignores the click.
            if (auto* list = gameObject().GetComponentInParent<UIControlsListController>())
                list->Toggle(*this);
        });
    }
}

void UIControlBindingRow::OnDestroy() {
    if (_button) _button->onClick.Unsubscribe(_clickSubscription);
}

std::string UIControlBindingRow::KeysText(const std::string& action) {
    const engine::InputAction* bound = engine::InputActions::Find(action);
    // An unknown action and one without keys look alike: both give a dash.
    if (!bound || bound->keys.empty()) return "\u2014";
    // Both keys of a pair (the left and the right Shift) read as one: "Shift, Space".
    static constexpr struct {
        SDL_Scancode left, right;
        const char* name;
    } kPairs[] = {{SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, "Shift"},
                  {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL, "Ctrl"},
                  {SDL_SCANCODE_LALT, SDL_SCANCODE_RALT, "Alt"}};
    auto has = [&](SDL_Scancode key) {
        return std::find(bound->keys.begin(), bound->keys.end(), key) != bound->keys.end();
    };
    std::string text;
    for (SDL_Scancode key : bound->keys) {
        std::string name = SDL_GetScancodeName(key);
        for (const auto& pair : kPairs) {
            // With both Shifts bound, the left one becomes "Shift" and the right one an empty
            // name, skipped below; with only one bound, its own SDL name stays.
            if ((key == pair.left || key == pair.right) && has(pair.left) && has(pair.right))
                name = key == pair.left ? pair.name : "";
        }
        if (name.empty()) continue;
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text;
}

void UIControlBindingRow::Show(bool waiting) {
    if (engine::Text* text = _keysText.Get()) text->SetText(waiting ? std::string() : KeysText(_action));
    if (engine::GameObject* label = _waitingLabel.Get()) label->SetActive(waiting);
    if (auto* cap = GetComponent<engine::Image>())
        cap->color = waiting ? kWaitingColor : engine::Color::White();
}
