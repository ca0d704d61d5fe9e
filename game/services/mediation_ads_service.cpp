/*
 * Runs interstitial and rewarded ads through a mediation SDK and reports their endings to the
 * listener given with each show call. Init reads the settings, attaches handlers and starts the
 * SDK; its answer is queued to the main thread, where OnSdkInitialized creates, subscribes and
 * optionally loads the ads. Show calls store a listener and start a ready ad, and the ad's ending
 * events queue the notification, then the clean-up and reload. Consent settings may arrive before
 * Init, since the SDK object is created on first use.
 */
#include "game/services/mediation_ads_service.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "game/shell/update_event_executor.h"

namespace Tessarin::Ads {

VR_REGISTER_COMPONENT(MediationAdsService);

using engine::Log;
using engine::MediationAdInfo;
using engine::MediationError;

void MediationAdsService::Fields(engine::FieldVisitor& v) {
    v("_settings", _settingsPath);
}

// Settings given here before Init take the place of the resource at _settingsPath, which is then
// not loaded.
void MediationAdsService::UseSettings(std::shared_ptr<const MediationServiceSettings> settings) {
    _settings = std::move(settings);
}

void MediationAdsService::UseSdkOptions(engine::MediationSdkOptions options) {
    _sdkOptions = std::move(options);
    // The SDK object takes its options when it is built, so the old one is dropped and the next
    // Sdk() call builds another.
    _sdk.reset();
}

engine::MediationSdk& MediationAdsService::Sdk() {
    // Creating it on demand lets SetNPAMode and SetDontSell work on the same object that Init
    // starts later.
    if (!_sdk) _sdk = std::make_unique<engine::MediationSdk>(_sdkOptions);
    return *_sdk;
}

void MediationAdsService::Init() {
    // A failed start clears _initInProgress, so Init may be called again; while a start is
    // pending, or after success, the call does nothing.
    if (_isInitialized || _initInProgress) return;
    _initInProgress = true;
    try {
        if (!_settings) _settings = engine::Resources::Load<MediationServiceSettings>(_settingsPath);
        // Throwing here reaches the catch below, so missing settings end like any other failed
        // start: logged, with the service free to try again.
        if (!_settings) throw std::runtime_error("no mediation settings \"" + _settingsPath + "\"");
        const MediationPlatformIds& ids = _settings->CurrentPlatform();
        _interstitialAdUnitId = ids.InterstitialAdUnitId;
        _rewardAdUnitId = ids.RewardAdUnitId;
        _interstitialDefaultPlacementId = ids.InterstitialPlacementId;
        _rewardDefaultPlacementId = ids.RewardPlacementId;
        engine::MediationSdk& sdk = Sdk();
        if (_settings->_testMode) sdk.SetMetaData("is_test_suite", "enable");
        // The queue is fetched here, before the SDK can raise anything, so handlers on its thread
        // never have to look it up.
        _mainThread = UpdateEventExecutor::Queue();

        // The SDK answers on its own thread: the handlers only hand the work to the main thread.
        engine::Ref<MediationAdsService> self(this);
        auto queue = _mainThread;
        // A retry after a failed start would otherwise leave the earlier handler attached, and one
        // completion would run OnSdkInitialized twice.
        sdk.OnInitCompleted.Remove(_completedHandler);
        _completedHandler = sdk.OnInitCompleted.Add([self, queue] {
            Log::Info("Mediation SDK initialisation complete");
            queue->ExecuteInUpdate(
                [self] {
                    if (auto* service = self.Get()) service->OnSdkInitialized();
                },
                EventPriority::High);
        });
        sdk.OnInitFailed.Remove(_failedHandler);
        _failedHandler = sdk.OnInitFailed.Add([self, queue](const MediationError& error) {
            queue->ExecuteInUpdate(
                [self, error] {
                    if (auto* service = self.Get()) service->OnSdkInitFailed(error);
                },
                EventPriority::High);
        });
        // Starting comes last, so both handlers are in place even if the SDK answers at once.
        sdk.Init(ids.AppKey);
    } catch (const std::exception& e) {
        Log::Error("Mediation SDK could not start: ", e.what());
        _initInProgress = false;
    }
}

void MediationAdsService::OnSdkInitialized() {
    // Test mode opens the SDK's test suite instead of creating and loading ads here, though the
    // service still counts as initialised.
    if (_settings->_testMode) {
        Sdk().LaunchTestSuite();
    } else {
        _interstitialAd = Sdk().CreateAd(engine::MediationAdKind::Interstitial, _interstitialAdUnitId);
        _rewardAd = Sdk().CreateAd(engine::MediationAdKind::Rewarded, _rewardAdUnitId);
        // Subscribing before the first LoadAd keeps an early load result from passing unheard.
        SubscribeInterstitial();
        SubscribeReward();
        if (_settings->_autoLoadInterstitial) _interstitialAd->LoadAd();
        if (_settings->_autoLoadRewards) _rewardAd->LoadAd();
    }
    _isInitialized = true;
    _initInProgress = false;
}

void MediationAdsService::OnSdkInitFailed(const MediationError& error) {
    _isInitialized = false;
    _initInProgress = false;
    Log::Error("Mediation SDK initialisation failed: ", error.code, " ", error.message);
}

namespace {

void LogInfo(const char* event, const MediationAdInfo& info) {
    Log::Info(event, ": ", info.adId);
}

}  // namespace

// Most of these handlers only write to the log. The two that end a show, display failure and
// closing, also lead to the listener and to loading the next ad.
void MediationAdsService::SubscribeInterstitial() {
    auto& ad = *_interstitialAd;
    ad.OnAdLoadedEvent.Add([](const MediationAdInfo& i) { LogInfo("InterstitialOnAdLoadedEvent", i); });
    ad.OnAdLoadFailedEvent.Add([](const std::string&, const MediationError& e) {
        Log::Info("InterstitialOnAdLoadFailedEvent: ", e.message);
    });
    ad.OnAdDisplayedEvent.Add([](const MediationAdInfo& i) { LogInfo("InterstitialOnAdDisplayedEvent", i); });
    ad.OnAdClickedEvent.Add([](const MediationAdInfo& i) { LogInfo("InterstitialOnAdClickedEvent", i); });
    ad.OnAdInfoChangedEvent.Add(
        [](const MediationAdInfo& i) { LogInfo("InterstitialOnAdInfoChangedEvent", i); });
    engine::Ref<MediationAdsService> self(this);
    ad.OnAdDisplayFailedEvent.Add([self](const MediationAdInfo&, const MediationError& e) {
        Log::Info("InterstitialOnAdDisplayFailedEvent: ", e.message);
        // Both endings read as complete to the listener: the game goes on either way.
        if (auto* service = self.Get()) service->QueueInterstitialEnd(true);
    });
    ad.OnAdClosedEvent.Add([self](const MediationAdInfo& i) {
        LogInfo("InterstitialOnAdClosedEvent", i);
        if (auto* service = self.Get()) service->QueueInterstitialEnd(true);
    });
}

// Closing and display failure ask for a reload, but earning the reward does not, because the ad
// may still be on screen and its close event will do it.
void MediationAdsService::SubscribeReward() {
    auto& ad = *_rewardAd;
    ad.OnAdLoadedEvent.Add([](const MediationAdInfo& i) { LogInfo("RewardedOnAdLoadedEvent", i); });
    ad.OnAdLoadFailedEvent.Add([](const std::string&, const MediationError& e) {
        Log::Info("RewardedOnAdLoadFailedEvent: ", e.message);
    });
    ad.OnAdDisplayedEvent.Add([](const MediationAdInfo& i) { LogInfo("RewardedOnAdDisplayedEvent", i); });
    ad.OnAdClickedEvent.Add([](const MediationAdInfo& i) { LogInfo("RewardedOnAdClickedEvent", i); });
    ad.OnAdInfoChangedEvent.Add([](const MediationAdInfo& i) { LogInfo("RewardedOnAdInfoChangedEvent", i); });
    engine::Ref<MediationAdsService> self(this);
    ad.OnAdDisplayFailedEvent.Add([self](const MediationAdInfo&, const MediationError& e) {
        Log::Info("RewardedOnAdDisplayFailedEvent: ", e.message);
        if (auto* service = self.Get()) service->QueueRewardEnd(&IRewardListener::RewardFailed, true);
    });
    ad.OnAdRewardedEvent.Add([self](const MediationAdInfo& i) {
        LogInfo("RewardedOnAdReceivedRewardEvent", i);
        if (auto* service = self.Get()) service->QueueRewardEnd(&IRewardListener::RewardSucceed, false);
    });
    ad.OnAdClosedEvent.Add([self](const MediationAdInfo& i) {
        LogInfo("RewardedOnAdHiddenEvent", i);
        if (auto* service = self.Get()) service->QueueRewardEnd(&IRewardListener::RewardClosed, true);
    });
}

// These two run on the SDK's thread: they touch nothing but the queue (fixed before the SDK started)
// and a weak reference; everything else happens in the queued actions on the main thread.
void MediationAdsService::QueueInterstitialEnd(bool reload) {
    // The listener and tag are read when the queued action runs, not when the event arrives, so
    // the SDK's thread never touches them.
    engine::Ref<MediationAdsService> self(this);
    _mainThread->ExecuteInUpdate(
        [self] {
            auto* service = self.Get();
            if (service && service->_interstitialListener)
                service->_interstitialListener->AdsComplete(service->_adsTag);
        },
        EventPriority::High);
    // Clean-up is a second action at Low priority and relies on High running first; clearing the
    // listener any earlier would lose the notification.
    _mainThread->ExecuteInUpdate(
        [self, reload] {
            auto* service = self.Get();
            if (!service) return;
            service->_interstitialListener = nullptr;
            if (reload && service->_interstitialAd) service->_interstitialAd->LoadAd();
        },
        EventPriority::Low);
}

// The member pointer lets three endings share this path. A reward passes RewardSucceed with reload
// false, and the close that follows passes RewardClosed with reload true. If the reward's clean-up
// has already run by then, the listener is null and only the reload happens.
void MediationAdsService::QueueRewardEnd(void (IRewardListener::*call)(), bool reload) {
    engine::Ref<MediationAdsService> self(this);
    _mainThread->ExecuteInUpdate(
        [self, call] {
            auto* service = self.Get();
            if (service && service->_rewardListener) (service->_rewardListener->*call)();
        },
        EventPriority::High);
    _mainThread->ExecuteInUpdate(
        [self, reload] {
            auto* service = self.Get();
            if (!service) return;
            service->_rewardListener = nullptr;
            if (reload && service->_rewardAd) service->_rewardAd->LoadAd();
        },
        EventPriority::Low);
}

// An empty name means the default from the settings: with fallback "main", an empty placement
// gives "main" while "shop" stays "shop".
std::string MediationAdsService::Placement(const std::string& placement, const std::string& fallback) const {
    return placement.empty() ? fallback : placement;
}

bool MediationAdsService::IsReady(const std::shared_ptr<engine::MediationAd>& ad,
                                  const std::string& placement) const {
    // The ad and SDK pointers are tested before use, so asking before initialisation simply gives
    // false. The cap is checked for the resolved placement, so a loaded ad can be ready at one
    // placement and not at another.
    return _isInitialized && ad && ad->IsAdReady() && _sdk && !_sdk->IsPlacementCapped(placement);
}

bool MediationAdsService::IsInterstitialReady(const std::string& placement) const {
    return IsReady(_interstitialAd, Placement(placement, _interstitialDefaultPlacementId));
}

bool MediationAdsService::IsRewardReady(const std::string& placement) const {
    return IsReady(_rewardAd, Placement(placement, _rewardDefaultPlacementId));
}

bool MediationAdsService::ShowInterstitial(IInterstitialListener* listener, const std::string& placement,
                                           const std::string& adsTag) {
    // Listener and tag are stored before ShowAd so that an ending event finds them. The listener
    // is a plain pointer, so the caller must keep it alive until it has been told and the clean-up
    // has run.
    _interstitialListener = listener;
    _adsTag = adsTag;
    const std::string at = Placement(placement, _interstitialDefaultPlacementId);
    if (IsReady(_interstitialAd, at)) {
        _interstitialAd->ShowAd(at);
        return true;
    }
    // A refused show returns false and drops the listener without calling it, so the caller has to
    // handle that case from the return value.
    _interstitialListener = nullptr;
    return false;
}

bool MediationAdsService::ShowReward(IRewardListener* listener, const std::string& placement,
                                     const std::string& adsTag) {
    // As with interstitials, the listener is in place before the ad starts, and false means it
    // will hear nothing about this attempt.
    _rewardListener = listener;
    _adsTag = adsTag;
    const std::string at = Placement(placement, _rewardDefaultPlacementId);
    if (IsReady(_rewardAd, at)) {
        _rewardAd->ShowAd(at);
        return true;
    }
    _rewardListener = nullptr;
    return false;
}

void MediationAdsService::FetchInterstitial() {
    // A request made before initialisation is ignored, not remembered; the automatic loading on
    // start-up depends on the settings alone.
    if (!_isInitialized) return;
    if (!_interstitialAd)
        _interstitialAd = Sdk().CreateAd(engine::MediationAdKind::Interstitial, _interstitialAdUnitId);
    // An ad that is already ready is kept, so repeated fetches do not replace it.
    if (!_interstitialAd->IsAdReady()) _interstitialAd->LoadAd();
}

void MediationAdsService::FetchReward() {
    if (!_isInitialized) return;
    if (!_rewardAd) _rewardAd = Sdk().CreateAd(engine::MediationAdKind::Rewarded, _rewardAdUnitId);
    if (!_rewardAd->IsAdReady()) _rewardAd->LoadAd();
}

// This may be called before Init. UseSdkOptions must not come afterwards, because it discards the
// SDK object that received this setting.
void MediationAdsService::SetNPAMode() {
    Sdk().SetConsent(false);
}

void MediationAdsService::SetDontSell() {
    // Like the consent flag, this is stored on the current SDK object, so it has to be set again
    // if that object is replaced.
    Sdk().SetMetaData("do_not_sell", "true");
}

}  // namespace Tessarin::Ads
