#pragma once
// The mediation network's service: starts the mediation SDK (our local stand-in, which answers on its
// own thread), keeps one interstitial and one rewarded ad loaded, and hands every listener call over to
// the main thread: the listener at high priority, then its clearing at low priority, so it is heard
// before it is forgotten.
#include <memory>
#include <string>

#include "engine/platform/mediation_ad.h"
#include "engine/platform/mediation_sdk.h"
#include "game/services/ads_network_service.h"
#include "game/services/mediation_service_settings.h"
#include "game/shell/update_event_queue.h"

namespace Tessarin::Ads {

class MediationAdsService : public AdsNetworkService {
    VR_COMPONENT(MediationAdsService)
public:
    bool IsInitialized() const override { return _isInitialized; }
    bool IsInterstitialReady(const std::string& placement) const override;
    bool IsRewardReady(const std::string& placement) const override;
    void Init() override;
    bool ShowInterstitial(IInterstitialListener* listener, const std::string& placement,
                          const std::string& adsTag) override;
    bool ShowReward(IRewardListener* listener, const std::string& placement,
                    const std::string& adsTag) override;
    void FetchInterstitial() override;
    void FetchReward() override;
    void SetNPAMode() override;
    void SetDontSell() override;

    bool InitInProgress() const { return _initInProgress; }
    // Settings and SDK options in place of the designer's (tests).
    void UseSettings(std::shared_ptr<const MediationServiceSettings> settings);
    void UseSdkOptions(engine::MediationSdkOptions options);
    engine::MediationSdk& Sdk();

    void Fields(engine::FieldVisitor& v) override;

private:
    void OnSdkInitialized();
    void OnSdkInitFailed(const engine::MediationError& error);
    void SubscribeInterstitial();
    void SubscribeReward();
    void QueueInterstitialEnd(bool reload);
    void QueueRewardEnd(void (IRewardListener::*call)(), bool reload);
    std::string Placement(const std::string& placement, const std::string& fallback) const;
    bool IsReady(const std::shared_ptr<engine::MediationAd>& ad, const std::string& placement) const;

    std::string _adsTag;
    std::string _settingsPath = MediationServiceSettings::kResourcePath;
    std::shared_ptr<const MediationServiceSettings> _settings;
    std::string _interstitialAdUnitId, _rewardAdUnitId;
    std::string _interstitialDefaultPlacementId, _rewardDefaultPlacementId;
    bool _isInitialized = false;
    bool _initInProgress = false;
    engine::SdkEvent<>::HandlerId _completedHandler = 0;
    engine::SdkEvent<engine::MediationError>::HandlerId _failedHandler = 0;
    std::shared_ptr<UpdateEventQueue> _mainThread;
    std::shared_ptr<engine::MediationAd> _interstitialAd;
    std::shared_ptr<engine::MediationAd> _rewardAd;
    engine::MediationSdkOptions _sdkOptions;
    std::unique_ptr<engine::MediationSdk> _sdk;  // last: its thread stops before the rest goes
};

}  // namespace Tessarin::Ads
