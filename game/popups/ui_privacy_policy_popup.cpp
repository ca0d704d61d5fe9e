/*
 * Opens a text popup over another popup and blocks the buttons it is given until the player
 * returns. OpenOver disables them and packs their release into a callback, ApplyParameters stores
 * that callback, and Back runs it after starting to hide.
 */
#include "game/popups/ui_privacy_policy_popup.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "game/popups/text_popup_parameters.h"

namespace Tessarin::Consent {

VR_REGISTER_COMPONENT(UIPrivacyPolicyPopup);

void UIPrivacyPolicyPopup::Fields(engine::FieldVisitor& v) {
    v("_backButton", _backButton);
}

void UIPrivacyPolicyPopup::Awake() {
    if (auto* button = _backButton.Get()) button->onClick.Subscribe([this] { Back(); });
}

void UIPrivacyPolicyPopup::Start() {
    if (!_parameters) gameObject().SetActive(false);  // waits hidden until a popup opens it
}

void UIPrivacyPolicyPopup::OpenOver(std::vector<engine::Ref<engine::Button>> covered) {
    if (gameObject().activeSelf()) return;  // already open
    for (auto& button : covered) {
        if (engine::Button* b = button.Get()) b->interactable = false;
    }
    // The callback holds its own copy of the references, and a button destroyed in the meantime is
    // skipped.
    auto back = [covered] {
        for (auto& button : covered) {
            if (engine::Button* b = button.Get()) b->interactable = true;
        }
    };
    Show(std::make_shared<TextPopupParameters>(back), 0.35f, engine::Ease::OutCubic, engine::Ease::InQuad,
         true);
}

void UIPrivacyPolicyPopup::ApplyParameters() {
    if (auto* p = ParametersAs<TextPopupParameters>()) _back = p->Back;
}

void UIPrivacyPolicyPopup::Back() {
    if (IsLocked()) return;  // still sliding in
    Hide();
    // Taken out and cleared before the call, so it runs once per opening even if Back is called
    // again.
    auto back = std::move(_back);
    _back = nullptr;
    if (back) back();
}

}  // namespace Tessarin::Consent
