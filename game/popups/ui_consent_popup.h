#pragma once
// The terms-of-service popup: one accept button, which remembers the acceptance in
// "TermsOfServiceConsent" and calls the callback it was shown with; "Read terms" opens the terms'
// text over it and comes back.
#include <functional>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/popups/ui_base_popup.h"

namespace Tessarin::Consent {

class UIPrivacyPolicyPopup;

class UIConsentPopup : public Popups::UIBasePopup {
    VR_COMPONENT(UIConsentPopup)
public:
    static constexpr const char* kTermsOfServiceKey = "TermsOfServiceConsent";

    void ApplyParameters() override;
    void AcceptTerms();
    void ReadTerms();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    engine::Ref<engine::Button> _acceptButton;
    engine::Ref<engine::Button> _readButton;
    engine::Ref<UIPrivacyPolicyPopup> _termsTextPopup;
    std::function<void()> _callback;
};

}  // namespace Tessarin::Consent
