/*
 * Works out whether the player must be asked for consent, has the registered presenter ask, and
 * stores the answer in the preferences. The status starts as Unknown and
 * LoadAndShowConsentFormIfRequired opens the form only for Required, so an information update has
 * to come first.
 */
#include "engine/platform/consent_sdk.h"

#include "engine/core/log.h"
#include "engine/core/prefs.h"

namespace engine {

void ConsentSdk::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, const Answer& done) {
    if (parameters.testMode) {
        for (const std::string& id : parameters.testDeviceIds) Log::Info("Consent test device: ", id);
    }
    // The failure is used up by one request; the message is copied out before reset destroys it.
    if (_failNextUpdate) {
        std::string message = *_failNextUpdate;
        _failNextUpdate.reset();
        _status = ConsentStatus::Unknown;
        if (done) done(ConsentFormError{kErrorNotUpdated, message});
        return;
    }
    // A stored 0 is an answer too, so a player who declined is not asked again; -1 stands for no
    // answer.
    _status = Prefs::GetInt(kChoiceKey, -1) >= 0 ? ConsentStatus::Obtained : ConsentStatus::Required;
    if (done) done(std::nullopt);
}

void ConsentSdk::LoadAndShowConsentFormIfRequired(Answer done) {
    if (_status != ConsentStatus::Required) {
        if (done) done(std::nullopt);
        return;
    }
    ShowForm(std::move(done));
}

void ConsentSdk::ShowPrivacyOptionsForm(Answer done) {
    ShowForm(std::move(done));
}

void ConsentSdk::ShowForm(Answer done) {
    if (!_presenter) {
        if (done) done(ConsentFormError{kErrorNoForm, "no consent form can be shown"});
        return;
    }
    if (_formShowing) {
        if (done) done(ConsentFormError{kErrorNoForm, "the consent form is already showing"});
        return;
    }
    // Set before the presenter runs, since it may answer before returning and the callback clears
    // the flag.
    _formShowing = true;
    _presenter([this, done = std::move(done)](bool personalised) {
        _formShowing = false;
        Prefs::SetInt(kChoiceKey, personalised ? 1 : 0);
        _status = ConsentStatus::Obtained;
        if (done) done(std::nullopt);
    });
}

bool ConsentSdk::CanRequestAds() const {
    // Declining also ends in Obtained, so the stored choice must be checked as well.
    return _status == ConsentStatus::Obtained && Prefs::GetInt(kChoiceKey, -1) == 1;
}

bool ConsentSdk::PrivacyOptionsRequired() const {
    return Prefs::GetInt(kChoiceKey, -1) >= 0;
}

}  // namespace engine
