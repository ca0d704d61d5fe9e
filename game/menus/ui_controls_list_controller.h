#pragma once
// The options' controls list: a row (UIControlBindingRow) for each player action with the keys it is
// bound to. A tap on a row waits for the next key and binds it to the row's action, taking it from any
// other action; Escape or the pad's B cancels, a second tap on the same row too. While it waits no key
// moves through the menu (the interface navigation holds a key capture), and the keys the desktop
// keeps for itself (F10 developer tools, F11 fullscreen) are not taken. The reset button puts every
// action back to its default keys.
//
// Every choice goes to the preference store at once ("controls.<action>", see input_actions.h): it
// drives the next run and is read again at the next start.
#include <SDL.h>

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/menus/ui_control_binding_row.h"

class UIControlsListController : public engine::Component {
    VR_COMPONENT(UIControlsListController)
public:
    void Fields(engine::FieldVisitor& v) override { v("_resetButton", _resetButton); }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Starts waiting for a key for `row`'s action, or stops when it already waits for it.
    void Toggle(UIControlBindingRow& row);
    void ResetToDefaults();
    UIControlBindingRow* Waiting() const { return _waiting.Get(); }
    // Keys a player action may not take.
    static bool Reserved(SDL_Scancode key);

private:
    void StopWaiting();
    void ShowAll();

    engine::Ref<engine::Button> _resetButton;
    engine::Subscription _resetSubscription = 0;
    std::vector<engine::Ref<UIControlBindingRow>> _rows;
    engine::Ref<UIControlBindingRow> _waiting;
};
