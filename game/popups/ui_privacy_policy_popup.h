#pragma once
// Our own text to read from a consent popup: the privacy policy from the consent form, the terms from
// the terms popup. It slides in over the popup that opened it; Back (or Escape) slides it out again and
// gives that popup back.
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/popups/ui_base_popup.h"

namespace Tessarin::Consent {

class UIPrivacyPolicyPopup : public Popups::UIBasePopup {
    VR_COMPONENT(UIPrivacyPolicyPopup)
public:
    // Slides in over a popup whose buttons take no taps or keys until the player comes back.
    void OpenOver(std::vector<engine::Ref<engine::Button>> covered);
    void ApplyParameters() override;
    void Back();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::Button> _backButton;
    std::function<void()> _back;
};

}  // namespace Tessarin::Consent
