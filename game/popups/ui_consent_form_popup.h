#pragma once
// Our consent form: may the game use data about how it is played for personalised ads and analytics?
// "Agree" or "Necessary only"; either answer closes the form and goes to the consent SDK.
#include <functional>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/popups/ui_base_popup.h"

namespace Tessarin::Consent {

class UIConsentFormPopup : public Popups::UIBasePopup {
    VR_COMPONENT(UIConsentFormPopup)
public:
    void ApplyParameters() override;
    void Answer(bool personalised);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    engine::Ref<engine::Button> _agreeButton;
    engine::Ref<engine::Button> _declineButton;
    std::function<void(bool)> _answered;
};

}  // namespace Tessarin::Consent
