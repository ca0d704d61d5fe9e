#pragma once
// The terms-of-service popup: one accept button, which remembers the acceptance in
// "TermsOfServiceConsent" and calls the callback it was shown with.
#include <functional>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/popups/ui_base_popup.h"

namespace Tessarin::Consent {

class UIConsentPopup : public Popups::UIBasePopup {
    VR_COMPONENT(UIConsentPopup)
public:
    static constexpr const char* kTermsOfServiceKey = "TermsOfServiceConsent";

    void ApplyParameters() override;
    void AcceptTerms();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    engine::Ref<engine::Button> _acceptButton;
    std::function<void()> _callback;
};

}  // namespace Tessarin::Consent
