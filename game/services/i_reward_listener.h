#pragma once
// Hears how a rewarded ad ended. Called on the main thread.
namespace Tessarin::Ads {

class IRewardListener {
public:
    virtual ~IRewardListener() = default;
    virtual void RewardSucceed() = 0;
    virtual void RewardClosed() = 0;
    virtual void RewardFailed() = 0;
};

}  // namespace Tessarin::Ads
