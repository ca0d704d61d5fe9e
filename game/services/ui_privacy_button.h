#pragma once
// The menus' Privacy button: shows the consent form again so the player can change the answer. It
// takes taps only once the player has answered and the form can be shown (looked at every frame: the
// first answer comes while the main menu is up). An answer that withdraws
// the consent switches the ad networks to non-personalised, do-not-sell mode at once, and analytics
// keep nothing from then on.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace Tessarin::Consent {

class UIPrivacyButton : public engine::Component {
    VR_COMPONENT(UIPrivacyButton)
public:
    void Start() override;
    void Update() override;
    void ShowPrivacyOptionsForm();

private:
    void Refresh();

    engine::Ref<engine::Button> _button;
};

}  // namespace Tessarin::Consent
