#pragma once
// The mediation network's configuration, a data asset: app key, ad unit ids and placements per platform,
// and the loading and test switches. A build reads the set of its own platform.
#include <string>

#include "engine/core/fields.h"

namespace Tessarin::Ads {

struct MediationPlatformIds {
    std::string AppKey;
    std::string InterstitialAdUnitId;
    std::string RewardAdUnitId;
    std::string InterstitialPlacementId;
    std::string RewardPlacementId;

    void Fields(engine::FieldVisitor& v) {
        v("AppKey", AppKey);
        v("InterstitialAdUnitId", InterstitialAdUnitId);
        v("RewardAdUnitId", RewardAdUnitId);
        v("InterstitialPlacementId", InterstitialPlacementId);
        v("RewardPlacementId", RewardPlacementId);
    }
};

class MediationServiceSettings {
public:
    static constexpr const char* kResourcePath = "Settings/Ads/MediationServiceSettings";

    MediationPlatformIds _android;
    MediationPlatformIds _iOS;
    MediationPlatformIds _desktop;
    bool _autoLoadInterstitial = true;
    bool _autoLoadRewards = true;
    bool _testMode = false;

    // The set this build runs with.
    const MediationPlatformIds& CurrentPlatform() const { return _desktop; }

    void Fields(engine::FieldVisitor& v) {
        v("_android", _android);
        v("_iOS", _iOS);
        v("_desktop", _desktop);
        v("_autoLoadInterstitial", _autoLoadInterstitial);
        v("_autoLoadRewards", _autoLoadRewards);
        v("_testMode", _testMode);
    }
};

}  // namespace Tessarin::Ads
