#pragma once
// Our local stand-in for an ad-mediation SDK. It behaves like one as far as the game can tell: it
// starts up, loads and "shows" interstitial and rewarded ads and reports everything through callbacks
// raised on its own worker thread, after a short latency. It opens no connection and draws nothing:
// a shown ad is a displayed event followed, after the ad's length, by its closed event (and the reward
// for a rewarded ad).
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/sdk_event.h"
#include "engine/platform/sdk_worker.h"

namespace engine {

class MediationAd;

struct MediationError {
    int code = 0;
    std::string message;
};

struct MediationAdInfo {
    std::string adId;
    std::string adUnitId;
    std::string placement;
};

struct MediationSdkOptions {
    double latencySeconds = 0.05;  // before each answer
    double adLengthSeconds = 0.5;  // from displayed to closed
    bool fill = true;              // loads succeed
    std::vector<std::string> cappedPlacements;
};

enum class MediationAdKind { Interstitial, Rewarded };

class MediationSdk {
public:
    static constexpr int kErrorNoAppKey = 1;
    static constexpr int kErrorNotReady = 2;
    static constexpr int kErrorNoFill = 3;

    explicit MediationSdk(MediationSdkOptions options = {});
    ~MediationSdk();
    MediationSdk(const MediationSdk&) = delete;
    MediationSdk& operator=(const MediationSdk&) = delete;

    SdkEvent<> OnInitCompleted;
    SdkEvent<MediationError> OnInitFailed;

    // Starts the SDK; the answer comes on the worker thread. An empty app key fails.
    void Init(const std::string& appKey);
    bool IsInitialized() const { return _initialized.load(); }
    // How often Init was asked for (the SDK counts its start requests).
    int InitRequests() const { return _initRequests.load(); }

    void SetMetaData(const std::string& key, const std::string& value);
    std::string MetaData(const std::string& key) const;
    // The user's consent to personalised ads; unset until the game tells it.
    void SetConsent(bool consent);
    std::optional<bool> Consent() const;

    void LaunchTestSuite();
    bool IsPlacementCapped(const std::string& placement) const;

    // The ad objects belong to the caller; they must not outlive the SDK.
    std::shared_ptr<MediationAd> CreateAd(MediationAdKind kind, const std::string& adUnitId);

    const MediationSdkOptions& Options() const { return _options; }
    SdkWorker& Worker() { return *_worker; }
    std::string NextAdId(const std::string& adUnitId);

private:
    MediationSdkOptions _options;
    mutable std::mutex _lock;
    std::map<std::string, std::string> _metaData;
    std::optional<bool> _consent;
    std::atomic<bool> _initialized{false};
    std::atomic<int> _initRequests{0};
    std::atomic<int> _adCounter{0};
    std::unique_ptr<SdkWorker> _worker;  // last: joined first
};

}  // namespace engine
