#pragma once
// Hears how an interstitial ad ended. Called on the main thread.
#include <string>

namespace Tessarin::Ads {

class IInterstitialListener {
public:
    virtual ~IInterstitialListener() = default;
    virtual void AdsComplete(const std::string& showTag) = 0;
    virtual void AdsFailed(const std::string& showTag) = 0;
};

}  // namespace Tessarin::Ads
