/*
 * Ties a button to the consent SDK: each frame decides whether it can be pressed, and a press
 * opens the privacy options form. When the form closes, its callback checks whether ads may still
 * be requested and, if not, restricts the ads manager.
 */
#include "game/services/ui_privacy_button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/consent_sdk.h"
#include "game/services/ads_manager.h"

namespace Tessarin::Consent {

VR_REGISTER_COMPONENT(UIPrivacyButton);

using engine::Log;

void UIPrivacyButton::Start() {
    _button = GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get())
        button->onClick.Subscribe([this] { ShowPrivacyOptionsForm(); });
    Refresh();
}

void UIPrivacyButton::Update() {
    Refresh();
}

void UIPrivacyButton::Refresh() {
    const engine::ConsentSdk& sdk = gameObject().world().System<engine::ConsentSdk>();
    const bool usable = sdk.PrivacyOptionsRequired() && sdk.HasFormPresenter();
    // Writes only on a change, so the check made every frame leaves a settled button alone.
    if (engine::Button* button = _button.Get(); button && button->interactable != usable)
        button->interactable = usable;
}

void UIPrivacyButton::ShowPrivacyOptionsForm() {
    Log::Info("Showing privacy options form.");
    engine::World& world = gameObject().world();
    // The callback holds the world, not this component, so it does not need the button to outlast
    // the form; the world itself must still exist then.
    world.System<engine::ConsentSdk>().ShowPrivacyOptionsForm(
        [&world](std::optional<engine::ConsentFormError> error) {
            if (error) {
                Log::Error("Error showing privacy options form with error: ", error->message);
                return;
            }
            // Reached only when the form closed without an error; a failed form leaves the ad
            // modes as they were.
            if (world.System<engine::ConsentSdk>().CanRequestAds()) return;
            Log::Info("Can't request PA");
            if (Ads::AdsManager* ads = Ads::AdsManager::Instance()) {
                ads->SetNPAMode();
                ads->SetDontSell();
            }
        });
}

}  // namespace Tessarin::Consent
