/*
 * Copies the title and message of the current showing into two labels, and hides the popup on a
 * button press.
 */
#include "game/popups/ui_message_popup_controller.h"

VR_REGISTER_COMPONENT(UIMessagePopupController);

void UIMessagePopupController::Fields(engine::FieldVisitor& v) {
    v("_titleLabel", _titleLabel);
    v("_messageLabel", _messageLabel);
    v("_closeButton", _closeButton);
}

void UIMessagePopupController::Awake() {
    if (auto* b = _closeButton.Get()) b->onClick.Subscribe([this] { Hide(); });
}

void UIMessagePopupController::ApplyParameters() {
    auto* p = ParametersAs<MessagePopupParameters>();
    // Parameters of another kind, or none, leave both labels as they were.
    if (!p) return;
    if (auto* label = _titleLabel.Get()) label->SetText(p->Title);
    if (auto* label = _messageLabel.Get()) label->SetText(p->Message);
}
