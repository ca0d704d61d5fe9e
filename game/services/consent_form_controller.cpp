/*
 * Wraps the two asynchronous steps of the consent SDK, updating the information and then showing
 * the form, as pairs of success and failure callbacks. The caller's callbacks are stored in
 * members, and the SDK handlers hold only a Ref to the controller. If the controller is gone when
 * the answer comes, the handler returns and neither callback is called.
 */
#include "game/services/consent_form_controller.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/platform/consent_sdk.h"

namespace Tessarin::Consent {

VR_REGISTER_COMPONENT(ConsentFormController);

using engine::Log;

void ConsentFormController::Fields(engine::FieldVisitor& v) {
    v("_testMode", _testMode);
    v("_testDevices", _testDevices);
}

// There is one pair of slots, so a second call before the answer replaces the first caller's
// callbacks.
void ConsentFormController::PrepareConsent(Action consentPrepareComplete, Action consentPrepareFailed) {
    _consentPrepareComplete = std::move(consentPrepareComplete);
    _consentPrepareFailed = std::move(consentPrepareFailed);
    engine::ConsentRequestParameters parameters;
    // The device list is passed on only in test mode; otherwise the configured list has no effect.
    if (_testMode) {
        parameters.testMode = true;
        parameters.testDeviceIds = _testDevices;
    }
    Log::Info("Consent request created");
    engine::Ref<ConsentFormController> self(this);
    gameObject().world().System<engine::ConsentSdk>().RequestConsentInfoUpdate(
        parameters, [self](std::optional<engine::ConsentFormError> error) {
            ConsentFormController* c = self.Get();
            if (!c) return;
            if (error) {
                Log::Error("Consent error while info update! ", error->message);
                if (c->_consentPrepareFailed) c->_consentPrepareFailed();
            } else {
                Log::Info("Consent info updated");
                if (c->_consentPrepareComplete) c->_consentPrepareComplete();
            }
        });
}

void ConsentFormController::ShowConsent(Action consentComplete, Action consentFailed) {
    _consentComplete = std::move(consentComplete);
    _consentFailed = std::move(consentFailed);
    engine::Ref<ConsentFormController> self(this);
    gameObject().world().System<engine::ConsentSdk>().LoadAndShowConsentFormIfRequired(
        [self](std::optional<engine::ConsentFormError> error) {
            ConsentFormController* c = self.Get();
            if (!c) return;
            // The callbacks are moved out and the members cleared before either is called, so each
            // runs at most once and may itself call ShowConsent without losing its new callbacks.
            // The explicit nullptr matters because a moved-from std::function has an unspecified
            // state.
            Action complete = std::move(c->_consentComplete);
            Action failed = std::move(c->_consentFailed);
            c->_consentComplete = nullptr;
            c->_consentFailed = nullptr;
            if (error) {
                Log::Error("Consent error while request! ", error->message);
                if (failed) failed();
            } else {
                Log::Info("Consent applied");
                if (complete) complete();
            }
        });
}

}  // namespace Tessarin::Consent
