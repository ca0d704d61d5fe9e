#pragma once
// The game's front to advertising, kept across scene changes: the networks in the order they are
// tried, interstitials spaced out in real time (and, when alternating, only every other opportunity),
// and failure reports plus a new fetch when no network can show. Nothing is shown before the consent
// sequence has called InitServices.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/services/ads_network_service.h"

namespace Tessarin::Ads {

class AdsManager : public engine::Component {
    VR_COMPONENT(AdsManager)
public:
    static constexpr const char* kRewardCounterKey = "rewardCounter";

    // The live manager, or null (it is placed in the first scene, never made on demand).
    static AdsManager* Instance();

    // Once only: Init on every network in list order.
    void InitServices();
    void SetNPAMode();
    void SetDontSell();
    void ShowInterstitial(IInterstitialListener* listener, const std::string& placement,
                          const std::string& adsTag);
    void ShowReward(IRewardListener* listener, const std::string& placement, const std::string& adsTag);
    bool IsRewardAvailable(const std::string& placement) const;
    void ResetTryFlag() { _needToShowFlag = true; }

    // Real seconds since the last shown ad (since start when none was shown).
    float TimeSinceLastShow() const;
    bool IsInitialized() const { return _isInitialized; }
    std::vector<AdsNetworkService*> Networks() const;
    // For tests and tools: the networks, in the order they are tried.
    void SetNetworks(const std::vector<AdsNetworkService*>& networks);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<AdsNetworkService>> _networks;
    bool _isInitialized = false;
    float _timer = 0;
    float _adsTimer = 300;
    bool _needToShowFlag = true;
    bool _alternateAds = false;
    bool _registered = false;
};

}  // namespace Tessarin::Ads
