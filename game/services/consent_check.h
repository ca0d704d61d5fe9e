#pragma once
// The start-up consent sequence: once the target scene has loaded, the terms of service (a popup
// accepted once, remembered in "TermsOfServiceConsent"), the data-protection consent form, then the
// platform's tracking authorisation (granted at once where the platform has none) — and only then are
// the ad networks started. When the player did not allow personalised ads, the networks are switched
// to non-personalised, do-not-sell mode first. Kept across scene changes until the sequence is done.
//
// The services start in this order: on the first frame of the first scene the online-services core
// (OnlineServicesInitializer, nothing waits for it) and the consent information; once the target scene
// has loaded, the terms, the consent form, the analytics services (AnalyticsSdkInitializer, now that
// the answer is known), the tracking authorisation, and last the ad networks.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

class AnalyticsSdkInitializer;

namespace Tessarin::Consent {

class ConsentFormController;

class ConsentCheck : public engine::Component {
    VR_COMPONENT(ConsentCheck)
public:
    static constexpr const char* kTermsOfServiceKey = "TermsOfServiceConsent";

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    // Where the sequence stands (tests and tools).
    bool AcquiredTOSConsent() const { return _acquiredTOSConsent; }
    bool AcquiredDataConsent() const { return _acquiredDataConsent; }
    bool AcquiredPlatformConsent() const { return _acquiredPlatformConsent; }
    bool DataConsentReady() const { return _dataConsentReady; }

private:
    void OnSceneLoaded(const std::string& sceneName);
    engine::Routine ConsentRoutine();
    void OnConsentComplete();
    void OnConsentFailed();
    void ApplyAdsConsent();
    void RequestTrackingAuthorization();

    bool _initialized = false;
    std::string _targetScene;
    bool _hasTOSPopup = false;
    engine::Ref<engine::GameObject> _itosManager;  // the object showing the terms (a TermsOfServiceDialog)
    bool _blockUI = false;
    engine::Ref<engine::GameObject> _blockImage;
    engine::Ref<ConsentFormController> _consentFormController;
    engine::Ref<AnalyticsSdkInitializer> _analyticsInitializer;  // optional: started after the form
    bool _acquiredTOSConsent = false;
    bool _acquiredDataConsent = false;
    bool _acquiredPlatformConsent = false;
    bool _dataConsentReady = false;
    engine::Subscription _sceneLoadedSubscription = 0;
};

}  // namespace Tessarin::Consent
