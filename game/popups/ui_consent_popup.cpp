/*
 * Records that the player accepted the terms, then runs the callback given for this showing.
 * ApplyParameters copies the callback early because Hide drops the parameters, and AcceptTerms
 * uses that copy up.
 */
#include "game/popups/ui_consent_popup.h"

#include "engine/core/prefs.h"
#include "engine/core/registry.h"
#include "game/popups/ui_privacy_policy_popup.h"

namespace Tessarin::Consent {

VR_REGISTER_COMPONENT(UIConsentPopup);

void UIConsentPopup::Fields(engine::FieldVisitor& v) {
    v("_acceptButton", _acceptButton);
    v("_readButton", _readButton);
    v("_termsTextPopup", _termsTextPopup);
}

void UIConsentPopup::Awake() {
    if (auto* button = _acceptButton.Get()) button->onClick.Subscribe([this] { AcceptTerms(); });
    if (auto* button = _readButton.Get()) button->onClick.Subscribe([this] { ReadTerms(); });
}

void UIConsentPopup::ReadTerms() {
    if (IsLocked()) return;
    if (auto* popup = _termsTextPopup.Get()) popup->OpenOver({_acceptButton, _readButton});
}

void UIConsentPopup::ApplyParameters() {
    if (auto* p = ParametersAs<ConsentPopupParameters>()) _callback = p->Callback;
}

void UIConsentPopup::AcceptTerms() {
    if (IsLocked()) return;  // still sliding in: the tap is not an answer yet
    Hide();
    // Stored before the callback runs, so code it calls already finds the value 1; an empty
    // callback does not prevent the storing.
    engine::Prefs::SetInt(kTermsOfServiceKey, 1);
    auto callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback();
}

}  // namespace Tessarin::Consent
