/*
 * Runs the start-up sequence as one coroutine that polls flags, while callbacks from the dialog,
 * the consent form and the platform step set them. Start subscribes to scene loading and begins
 * preparing the consent information; OnSceneLoaded launches ConsentRoutine. The two may finish in
 * either order, because the routine waits for _dataConsentReady before it shows the form. Consent
 * failures set the same flags as success, so the game still starts, with the ad restrictions
 * applied where they are needed.
 */
#include "game/services/consent_check.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/platform/consent_sdk.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_sdk_initializer.h"
#include "game/services/consent_form_controller.h"
#include "game/shell/terms_of_service_dialog.h"

namespace Tessarin::Consent {

VR_REGISTER_COMPONENT(ConsentCheck);

using engine::Log;

void ConsentCheck::Fields(engine::FieldVisitor& v) {
    v("_targetScene", _targetScene);
    v("_hasTOSPopup", _hasTOSPopup);
    v("_itosManager", _itosManager);
    v("_blockUI", _blockUI);
    v("_blockImage", _blockImage);
    v("_analyticsInitializer", _analyticsInitializer);
}

void ConsentCheck::Start() {
    if (_initialized) return;
    gameObject().DontDestroyOnLoad();
    // Subscribing comes before the controller check, so the routine can still start when there is
    // no controller.
    _sceneLoadedSubscription = gameObject().world().Scenes().sceneLoaded.Subscribe(
        [this](const engine::Scene& scene, engine::LoadSceneMode) { OnSceneLoaded(scene.name); });
    _consentFormController = GetComponent<ConsentFormController>();
    if (!_consentFormController) {
        Log::Error("ConsentCheck on \"", gameObject().Path(), "\" has no ConsentFormController beside it");
        OnConsentFailed();
        return;
    }
    _consentFormController->PrepareConsent([this] { _dataConsentReady = true; },
                                           [this] { OnConsentFailed(); });
}

void ConsentCheck::OnDestroy() {
    // The handler captures this, so it must not stay subscribed after the component is gone.
    gameObject().world().Scenes().sceneLoaded.Unsubscribe(_sceneLoadedSubscription);
}

void ConsentCheck::OnSceneLoaded(const std::string& sceneName) {
    if (_initialized) return;
    // The first scene load heard settles the matter, whether or not it is the target, so later
    // loads cannot start a second routine.
    _initialized = true;
    if (sceneName == _targetScene) StartRoutine(ConsentRoutine());
}

engine::Routine ConsentCheck::ConsentRoutine() {
    if (_blockUI && _blockImage) _blockImage->SetActive(true);

    // A stored 1 skips the popup, and so does a check configured without one; a stored 0, or no
    // entry, with the popup enabled leads to the dialog.
    if (engine::Prefs::GetInt(kTermsOfServiceKey, 0) != 0 || !_hasTOSPopup) {
        _acquiredTOSConsent = true;
    } else {
        co_await engine::WaitEndOfFrame{};
        co_await engine::WaitRealSeconds{0.25f};
        TermsOfServiceDialog* dialog =
            _itosManager ? _itosManager->GetComponent<TermsOfServiceDialog>() : nullptr;
        if (!_hasTOSPopup || !dialog) {
            Log::Error("Error showing TOS dialog!");
        } else {
            // The dialog may answer after this component is destroyed. The acceptance is stored in
            // any case, and only the flag needs a live check.
            engine::Ref<ConsentCheck> self(this);
            dialog->ShowTOSDialog([self] {
                engine::Prefs::SetInt(kTermsOfServiceKey, 1);
                if (ConsentCheck* check = self.Get()) check->_acquiredTOSConsent = true;
            });
        }
    }
    while (!_acquiredTOSConsent) co_await engine::WaitFrame{};

    while (!_dataConsentReady) co_await engine::WaitFrame{};
    Log::Info("Consent request");
    if (_consentFormController) {
        _consentFormController->ShowConsent([this] { OnConsentComplete(); }, [this] { OnConsentFailed(); });
    }

    while (!_acquiredDataConsent) co_await engine::WaitFrame{};
    // The initializer is optional, and runs only after the data-consent flag is set.
    if (AnalyticsSdkInitializer* analytics = _analyticsInitializer.Get()) analytics->LateInitialization();
    RequestTrackingAuthorization();

    while (!_acquiredPlatformConsent) co_await engine::WaitFrame{};
    Log::Info("Request ads");
    // ApplyAdsConsent has already run by now, so any restriction reaches the manager before its
    // services start.
    if (Ads::AdsManager* ads = Ads::AdsManager::Instance())
        ads->InitServices();
    else
        Log::Warning("No AdsManager: the ad networks stay off");
    if (_blockUI && _blockImage) _blockImage->SetActive(false);

    co_await engine::WaitRealSeconds{1.0f};
    engine::GameObject::Destroy(&gameObject());
}

void ConsentCheck::ApplyAdsConsent() {
    if (gameObject().world().System<engine::ConsentSdk>().CanRequestAds()) {
        Log::Info("Can request PA");
        return;
    }
    Log::Info("Can't request PA");
    if (Ads::AdsManager* ads = Ads::AdsManager::Instance()) {
        ads->SetNPAMode();
        ads->SetDontSell();
    }
}

void ConsentCheck::OnConsentComplete() {
    Log::Info("Consent complete");
    // Restrictions go first, because the flag set next is what lets the routine move on to the ad
    // networks.
    ApplyAdsConsent();
    _acquiredDataConsent = true;
}

void ConsentCheck::OnConsentFailed() {
    Log::Error("Consent failed! Init in NPA mode");
    ApplyAdsConsent();
    _acquiredDataConsent = true;
    // Both flags are set because a failure during preparation would otherwise leave the routine
    // waiting for information that never arrives.
    _dataConsentReady = true;
}

void ConsentCheck::RequestTrackingAuthorization() {
    // Only iOS asks the player for tracking; elsewhere the step counts as settled ("not applicable").
    Log::Info("Tracking dialog not requested: the platform is not iOS");
    _acquiredPlatformConsent = true;
}

}  // namespace Tessarin::Consent
