/*
 * Runs the load and show cycle of one ad unit as delayed tasks on the SDK's worker, which raise
 * the events there. Each task holds a shared pointer to the ad, so the ad must already be owned by
 * one when LoadAd or ShowAd is called.
 */
#include "engine/platform/mediation_ad.h"

namespace engine {

MediationAd::MediationAd(MediationSdk& sdk, MediationAdKind kind, std::string adUnitId)
    : _sdk(sdk), _kind(kind), _adUnitId(std::move(adUnitId)) {}

void MediationAd::LoadAd() {
    ++_loadRequests;
    // A call while an ad is loaded or loading is counted but posts nothing.
    if (_loaded || _loading.exchange(true)) return;
    auto self = shared_from_this();
    _sdk.Worker().Post(
        [self] {
            // Cleared before the events, so a load-failed handler can call LoadAd again at once.
            self->_loading = false;
            if (!self->_sdk.IsInitialized() || !self->_sdk.Options().fill) {
                self->OnAdLoadFailedEvent.Raise(self->_adUnitId, {MediationSdk::kErrorNoFill, "no fill"});
                return;
            }
            MediationAdInfo info{self->_sdk.NextAdId(self->_adUnitId), self->_adUnitId, ""};
            {
                std::lock_guard guard(self->_lock);
                self->_adId = info.adId;
            }
            self->_loaded = true;
            self->OnAdLoadedEvent.Raise(info);
        },
        _sdk.Options().latencySeconds);
}

void MediationAd::ShowAd(const std::string& placement) {
    ++_showRequests;
    auto self = shared_from_this();
    MediationAdInfo info;
    {
        std::lock_guard guard(_lock);
        info = {_adId, _adUnitId, placement};
    }
    // The exchange uses up the loaded ad, so a second ShowAd fails until another load succeeds.
    if (!_loaded.exchange(false)) {
        _sdk.Worker().Post([self, info] {
            self->OnAdDisplayFailedEvent.Raise(info, {MediationSdk::kErrorNotReady, "no ad loaded"});
        });
        return;
    }
    const double latency = _sdk.Options().latencySeconds;
    _sdk.Worker().Post([self, info] { self->OnAdDisplayedEvent.Raise(info); }, latency);
    // With the default options the delays are 0.05 seconds for displayed and 0.55 for closed.
    _sdk.Worker().Post(
        [self, info] {
            if (self->_kind == MediationAdKind::Rewarded) self->OnAdRewardedEvent.Raise(info);
            self->OnAdClosedEvent.Raise(info);
        },
        latency + _sdk.Options().adLengthSeconds);
}

}  // namespace engine
