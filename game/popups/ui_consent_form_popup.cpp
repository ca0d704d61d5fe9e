#include "game/popups/ui_consent_form_popup.h"

#include "engine/core/registry.h"
#include "game/popups/consent_form_popup_parameters.h"

namespace Tessarin::Consent {

VR_REGISTER_COMPONENT(UIConsentFormPopup);

void UIConsentFormPopup::Fields(engine::FieldVisitor& v) {
    v("_agreeButton", _agreeButton);
    v("_declineButton", _declineButton);
}

void UIConsentFormPopup::Awake() {
    if (auto* button = _agreeButton.Get()) button->onClick.Subscribe([this] { Answer(true); });
    if (auto* button = _declineButton.Get()) button->onClick.Subscribe([this] { Answer(false); });
}

void UIConsentFormPopup::ApplyParameters() {
    if (auto* p = ParametersAs<ConsentFormPopupParameters>()) _answered = p->Answered;
}

void UIConsentFormPopup::Answer(bool personalised) {
    if (IsLocked() || !_answered) return;
    Hide();
    auto answered = std::move(_answered);
    _answered = nullptr;
    answered(personalised);
}

}  // namespace Tessarin::Consent
