/*
 * Lets the player rebind actions from a list of rows, with at most one row waiting for a key.
 * Toggle starts the wait, Update takes the next key, and StopWaiting ends the wait after a choice,
 * a cancel, a reset or a disable. _waiting and the navigation's key capture change together, so a
 * wait should be ended only through StopWaiting.
 */
#include "game/menus/ui_controls_list_controller.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_actions.h"
#include "engine/ui/ui_navigation.h"
#include "game/shell/game_controls.h"

VR_REGISTER_COMPONENT(UIControlsListController);

void UIControlsListController::Awake() {
    // A missing gas action is taken as the sign that the controls are not defined yet.
    if (!engine::InputActions::Find(GameControls::kGas)) GameControls::Define();
    std::vector<UIControlBindingRow*> rows;
    gameObject().GetComponentsInChildren<UIControlBindingRow>(rows, true);
    for (UIControlBindingRow* row : rows) _rows.emplace_back(row);
    if (engine::Button* reset = _resetButton.Get())
        _resetSubscription = reset->onClick.Subscribe([this] { ResetToDefaults(); });
}

void UIControlsListController::OnDestroy() {
    if (engine::Button* reset = _resetButton.Get()) reset->onClick.Unsubscribe(_resetSubscription);
}

void UIControlsListController::OnEnable() {
    ShowAll();
}

void UIControlsListController::OnDisable() {
    StopWaiting();
}

bool UIControlsListController::Reserved(SDL_Scancode key) {
    return key == SDL_SCANCODE_F10 || key == SDL_SCANCODE_F11;
}

void UIControlsListController::Toggle(UIControlBindingRow& row) {
    // Compared before StopWaiting clears _waiting; a second tap on the waiting row then only
    // cancels.
    const bool same = _waiting.Get() == &row;
    StopWaiting();
    if (same) return;
    _waiting = &row;
    row.Show(true);
    engine::UiNavigation::Of(gameObject().world()).SetKeyCapture(true);
}

void UIControlsListController::StopWaiting() {
    if (UIControlBindingRow* row = _waiting.Get()) row->Show(false);
    if (_waiting) engine::UiNavigation::Of(gameObject().world()).SetKeyCapture(false);
    _waiting = nullptr;
}

void UIControlsListController::ResetToDefaults() {
    StopWaiting();
    engine::InputActions::ResetToDefaults();
    ShowAll();
}

void UIControlsListController::ShowAll() {
    for (auto& row : _rows) {
        if (UIControlBindingRow* r = row.Get()) r->Show(r == _waiting.Get());
    }
}

void UIControlsListController::Update() {
    UIControlBindingRow* row = _waiting.Get();
    if (!row) return;
    using engine::Input;
    const SDL_Scancode key = Input::FirstKeyDown();
    if (key == SDL_SCANCODE_ESCAPE || Input::GetButtonDown(SDL_CONTROLLER_BUTTON_B)) {
        Input::ConsumeKeyDown(SDL_SCANCODE_ESCAPE);
        Input::ConsumeButtonDown(SDL_CONTROLLER_BUTTON_B);
        StopWaiting();
        return;
    }
    // F10 and F11 cannot be bound: pressing one leaves the row waiting.
    if (key == SDL_SCANCODE_UNKNOWN || Reserved(key)) return;
    // Taken out of the frame, so the new key does not also act on what it was bound to before.
    Input::ConsumeKeyDown(key);
    // Rebinding comes before StopWaiting, whose Show(false) then already writes the new keys.
    engine::InputActions::Rebind(row->Action(), key);
    StopWaiting();
    // The other rows are redrawn too, so a change to another action's keys would also show.
    ShowAll();
}
