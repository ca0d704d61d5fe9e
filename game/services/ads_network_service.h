#pragma once
// One advertising network as the ads manager sees it. Each service adapts one ad SDK; listener calls
// always arrive on the main thread, whatever thread the SDK answers on.
#include <string>

#include "engine/core/component.h"
#include "game/services/i_interstitial_listener.h"
#include "game/services/i_reward_listener.h"

namespace Tessarin::Ads {

class AdsNetworkService : public engine::Component {
public:
    virtual bool IsInitialized() const = 0;
    virtual bool IsInterstitialReady(const std::string& placement) const = 0;
    virtual bool IsRewardReady(const std::string& placement) const = 0;
    virtual void Init() = 0;
    virtual bool ShowInterstitial(IInterstitialListener* listener, const std::string& placement,
                                  const std::string& adsTag) = 0;
    virtual bool ShowReward(IRewardListener* listener, const std::string& placement,
                            const std::string& adsTag) = 0;
    virtual void FetchInterstitial() = 0;
    virtual void FetchReward() = 0;
    // Non-personalised ads only.
    virtual void SetNPAMode() = 0;
    // The user's data is not to be sold.
    virtual void SetDontSell() = 0;

protected:
    IInterstitialListener* _interstitialListener = nullptr;
    IRewardListener* _rewardListener = nullptr;
};

}  // namespace Tessarin::Ads
