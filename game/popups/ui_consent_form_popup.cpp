/*
 * Passes the player's choice to the function the form was shown with. ApplyParameters copies that
 * function out of the parameters, the two answer buttons call Answer with true or false, and
 * Answer uses the copy up, so a second press finds nothing to call.
 */
#include "game/popups/ui_consent_form_popup.h"

#include "engine/core/registry.h"
#include "game/popups/consent_form_popup_parameters.h"
#include "game/popups/ui_privacy_policy_popup.h"

namespace Tessarin::Consent {

VR_REGISTER_COMPONENT(UIConsentFormPopup);

void UIConsentFormPopup::Fields(engine::FieldVisitor& v) {
    v("_agreeButton", _agreeButton);
    v("_declineButton", _declineButton);
    v("_privacyButton", _privacyButton);
    v("_privacyPolicyPopup", _privacyPolicyPopup);
}

void UIConsentFormPopup::Awake() {
    if (auto* button = _agreeButton.Get()) button->onClick.Subscribe([this] { Answer(true); });
    if (auto* button = _declineButton.Get()) button->onClick.Subscribe([this] { Answer(false); });
    if (auto* button = _privacyButton.Get()) button->onClick.Subscribe([this] { ShowPrivacyPolicy(); });
}

void UIConsentFormPopup::ShowPrivacyPolicy() {
    if (IsLocked()) return;
    if (auto* popup = _privacyPolicyPopup.Get())
        popup->OpenOver({_agreeButton, _declineButton, _privacyButton});
}

void UIConsentFormPopup::ApplyParameters() {
    if (auto* p = ParametersAs<ConsentFormPopupParameters>()) _answered = p->Answered;
}

void UIConsentFormPopup::Answer(bool personalised) {
    if (IsLocked() || !_answered) return;
    Hide();
    // The member is emptied before the call, so a callback that shows the form again keeps the new
    // function stored by that showing.
    auto answered = std::move(_answered);
    _answered = nullptr;
    answered(personalised);
}

}  // namespace Tessarin::Consent
