/*
 * Holds what the ads of one SDK share: the options, the start-up flag, the id counter and the
 * worker that runs their tasks. Metadata and consent sit behind one mutex, while the flag and
 * counters are atomics, because callers and the worker may touch them from different threads.
 */
#include "engine/platform/mediation_sdk.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/mediation_ad.h"

namespace engine {

MediationSdk::MediationSdk(MediationSdkOptions options)
    : _options(std::move(options)), _worker(std::make_unique<SdkWorker>()) {}

MediationSdk::~MediationSdk() {
    // Stops the worker while the events and flags its tasks reach through `this` still exist.
    _worker.reset();
}

void MediationSdk::Init(const std::string& appKey) {
    ++_initRequests;
    _worker->Post(
        [this, appKey] {
            // Checked inside the task, so a missing key is also reported on the worker after the
            // latency.
            if (appKey.empty()) {
                OnInitFailed.Raise({kErrorNoAppKey, "no app key"});
                return;
            }
            // Set before the event, so its handlers already see IsInitialized() return true.
            _initialized = true;
            OnInitCompleted.Raise();
        },
        _options.latencySeconds);
}

void MediationSdk::SetMetaData(const std::string& key, const std::string& value) {
    std::lock_guard guard(_lock);
    _metaData[key] = value;
}

std::string MediationSdk::MetaData(const std::string& key) const {
    std::lock_guard guard(_lock);
    auto it = _metaData.find(key);
    // An unknown key and a stored empty value look the same to the caller.
    return it == _metaData.end() ? std::string() : it->second;
}

void MediationSdk::SetConsent(bool consent) {
    std::lock_guard guard(_lock);
    _consent = consent;
}

std::optional<bool> MediationSdk::Consent() const {
    std::lock_guard guard(_lock);
    return _consent;
}

void MediationSdk::LaunchTestSuite() {
    Log::Info("Mediation test suite: every network answers with test ads");
}

bool MediationSdk::IsPlacementCapped(const std::string& placement) const {
    const auto& capped = _options.cappedPlacements;
    return std::find(capped.begin(), capped.end(), placement) != capped.end();
}

std::shared_ptr<MediationAd> MediationSdk::CreateAd(MediationAdKind kind, const std::string& adUnitId) {
    return std::make_shared<MediationAd>(*this, kind, adUnitId);
}

std::string MediationSdk::NextAdId(const std::string& adUnitId) {
    // One counter serves all ad units: "a-1" may be followed by "b-2".
    return adUnitId + "-" + std::to_string(++_adCounter);
}

}  // namespace engine
