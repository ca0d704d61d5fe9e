#pragma once
// Our consent form: may the game use data about how it is played for personalised ads and analytics?
// "Agree" or "Necessary only"; either answer closes the form and goes to the consent SDK. "Privacy
// policy" opens our privacy text over the form and comes back to it.
#include <functional>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/popups/ui_base_popup.h"

namespace Tessarin::Consent {

class UIPrivacyPolicyPopup;

class UIConsentFormPopup : public Popups::UIBasePopup {
    VR_COMPONENT(UIConsentFormPopup)
public:
    void ApplyParameters() override;
    void Answer(bool personalised);
    void ShowPrivacyPolicy();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    engine::Ref<engine::Button> _agreeButton;
    engine::Ref<engine::Button> _declineButton;
    engine::Ref<engine::Button> _privacyButton;
    engine::Ref<UIPrivacyPolicyPopup> _privacyPolicyPopup;
    std::function<void(bool)> _answered;
};

}  // namespace Tessarin::Consent
