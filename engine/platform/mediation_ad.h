#pragma once
// One interstitial or rewarded ad unit of the local mediation stand-in (see mediation_sdk.h). Loading
// and showing answer on the SDK's worker thread.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "engine/platform/mediation_sdk.h"

namespace engine {

class MediationAd : public std::enable_shared_from_this<MediationAd> {
public:
    MediationAd(MediationSdk& sdk, MediationAdKind kind, std::string adUnitId);

    SdkEvent<MediationAdInfo> OnAdLoadedEvent;
    SdkEvent<std::string, MediationError> OnAdLoadFailedEvent;  // (ad unit id, error)
    SdkEvent<MediationAdInfo> OnAdDisplayedEvent;
    SdkEvent<MediationAdInfo, MediationError> OnAdDisplayFailedEvent;
    SdkEvent<MediationAdInfo> OnAdClickedEvent;
    SdkEvent<MediationAdInfo> OnAdClosedEvent;
    SdkEvent<MediationAdInfo> OnAdInfoChangedEvent;
    SdkEvent<MediationAdInfo> OnAdRewardedEvent;  // rewarded ads only

    void LoadAd();
    bool IsAdReady() const { return _loaded.load(); }
    // Shows the loaded ad at `placement`: displayed, then (rewarded) the reward, then closed. Without a
    // loaded ad: display failed.
    void ShowAd(const std::string& placement);

    MediationAdKind Kind() const { return _kind; }
    const std::string& AdUnitId() const { return _adUnitId; }
    int LoadRequests() const { return _loadRequests.load(); }
    int ShowRequests() const { return _showRequests.load(); }

private:
    MediationSdk& _sdk;
    MediationAdKind _kind;
    std::string _adUnitId;
    std::atomic<bool> _loaded{false};
    std::atomic<bool> _loading{false};
    std::atomic<int> _loadRequests{0};
    std::atomic<int> _showRequests{0};
    std::mutex _lock;
    std::string _adId;
};

}  // namespace engine
