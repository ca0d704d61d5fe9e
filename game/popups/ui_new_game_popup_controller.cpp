#include "game/popups/ui_new_game_popup_controller.h"

VR_REGISTER_COMPONENT(UINewGamePopupController);

void UINewGamePopupController::Fields(engine::FieldVisitor& v) {
    v("_yesButton", _yesButton);
    v("_noButton", _noButton);
}

void UINewGamePopupController::Awake() {
    if (auto* b = _yesButton.Get()) b->onClick.Subscribe([this] { Confirm(); });
    if (auto* b = _noButton.Get()) b->onClick.Subscribe([this] { Cancel(); });
}

void UINewGamePopupController::Confirm() {
    // A press while the popup still slides in would run the callback and leave the popup standing
    // (hiding is refused then): the press is ignored instead.
    if (Locked) return;
    // Held here: the parameters are dropped when hiding starts.
    auto parameters = Parameters;
    if (auto* p = dynamic_cast<NewGameDialogParameters*>(parameters.get()); p && p->YesCallback)
        p->YesCallback();
    Hide();
}

void UINewGamePopupController::Cancel() {
    if (Locked) return;
    // Held here: the parameters are dropped when hiding starts.
    auto parameters = Parameters;
    if (auto* p = dynamic_cast<NewGameDialogParameters*>(parameters.get()); p && p->NoCallback)
        p->NoCallback();
    Hide();
}
