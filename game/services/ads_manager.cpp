/*
 * Chooses which advertising network shows an ad and when an interstitial may appear. Awake
 * registers one manager per world, and Instance() finds it through that slot. After InitServices,
 * a show request goes through the networks in list order until one accepts; if none does, the
 * listener is told and the networks are asked to load again. Interstitials and rewarded ads share
 * _timer, but only interstitials are held back by it.
 */
#include "game/services/ads_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/prefs.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace Tessarin::Ads {

VR_REGISTER_COMPONENT(AdsManager);

namespace {

// One slot per world, so the registration belongs to the world and not to a global variable.
struct RegisteredAdsManager : engine::WorldSystem {
    explicit RegisteredAdsManager(engine::World&) {}
    engine::Ref<AdsManager> instance;
};

float Now() {
    return static_cast<float>(engine::Time::realtimeSinceStartup());
}

}  // namespace

AdsManager* AdsManager::Instance() {
    if (!engine::World::HasCurrent()) return nullptr;
    auto* slot = engine::World::Current().FindSystem<RegisteredAdsManager>();
    return slot ? slot->instance.Get() : nullptr;
}

void AdsManager::Fields(engine::FieldVisitor& v) {
    v("_networks", _networks);
    v("_adsTimer", _adsTimer);
    v("_alternateAds", _alternateAds);
}

void AdsManager::Awake() {
    auto& slot = gameObject().world().System<RegisteredAdsManager>();
    // A second manager, for instance when the first scene is loaded again, destroys itself. Its
    // _registered stays false, so its OnDestroy leaves the slot of the live one alone.
    if (slot.instance) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    slot.instance = this;
    _registered = true;
    gameObject().DontDestroyOnLoad();
}

void AdsManager::OnDestroy() {
    if (!_registered) return;
    auto& slot = gameObject().world().System<RegisteredAdsManager>();
    if (slot.instance.Get() == this) slot.instance = nullptr;
}

// Empty references are dropped here, so the loops over the result need no null check.
std::vector<AdsNetworkService*> AdsManager::Networks() const {
    std::vector<AdsNetworkService*> out;
    for (auto& n : _networks) {
        if (AdsNetworkService* network = n.Get()) out.push_back(network);
    }
    return out;
}

// Does not call Init on the new networks. If InitServices has already run, they are first
// initialised when a show request fails.
void AdsManager::SetNetworks(const std::vector<AdsNetworkService*>& networks) {
    _networks.assign(networks.begin(), networks.end());
}

void AdsManager::InitServices() {
    if (_isInitialized) return;
    for (AdsNetworkService* network : Networks()) network->Init();
    _isInitialized = true;
}

void AdsManager::SetNPAMode() {
    for (AdsNetworkService* network : Networks()) network->SetNPAMode();
}

void AdsManager::SetDontSell() {
    for (AdsNetworkService* network : Networks()) network->SetDontSell();
}

// _timer starts at 0, so before any ad this is the time since startup, and with the default pause
// of 300 no interstitial shows in the first 300 seconds.
float AdsManager::TimeSinceLastShow() const {
    return Now() - _timer;
}

void AdsManager::ShowInterstitial(IInterstitialListener* listener, const std::string& placement,
                                  const std::string& adsTag) {
    if (!_isInitialized) {
        if (listener) listener->AdsFailed(adsTag);
        return;
    }
    if (TimeSinceLastShow() < _adsTimer) {
        // Too soon after the last ad: this opportunity fails, but the next one after the pause may show.
        _needToShowFlag = true;
        if (listener) listener->AdsFailed(adsTag);
        return;
    }
    // Reached with the flag down only when alternating. After an ad at 400 s, a first request at
    // 750 s fails here and raises the flag, and the next one may show. A request at 500 s would
    // have raised it already, so the one at 750 s could show.
    if (!_needToShowFlag) {
        _needToShowFlag = true;
        if (listener) listener->AdsFailed(adsTag);
        return;
    }
    // A network that is ready but returns false from its show call does not end the search; the
    // next one is tried.
    for (AdsNetworkService* network : Networks()) {
        if (network->IsInitialized() && network->IsInterstitialReady(placement) &&
            network->ShowInterstitial(listener, placement, adsTag)) {
            _timer = Now();
            if (_alternateAds) _needToShowFlag = false;
            return;
        }
    }
    if (listener) listener->AdsFailed(adsTag);
    // Prepares the next opportunity: networks that are up load an ad, and those that are not get
    // another Init.
    for (AdsNetworkService* network : Networks()) {
        if (network->IsInitialized())
            network->FetchInterstitial();
        else
            network->Init();
    }
}

void AdsManager::ShowReward(IRewardListener* listener, const std::string& placement,
                            const std::string& adsTag) {
    if (!_isInitialized) {
        if (listener) listener->RewardFailed();
        return;
    }
    for (AdsNetworkService* network : Networks()) {
        if (network->IsInitialized() && network->IsRewardReady(placement) &&
            network->ShowReward(listener, placement, adsTag)) {
            // A rewarded ad restarts the interstitial pause too, so no interstitial follows right
            // behind it. _needToShowFlag is left as it was.
            _timer = Now();
            // The count is kept in the preferences and goes up when a network accepts the show,
            // not when the reward is earned.
            engine::Prefs::SetInt(kRewardCounterKey, engine::Prefs::GetInt(kRewardCounterKey, 0) + 1);
            return;
        }
    }
    if (listener) listener->RewardFailed();
    for (AdsNetworkService* network : Networks()) {
        if (network->IsInitialized())
            network->FetchReward();
        else
            network->Init();
    }
}

// Unlike ShowReward, this only asks: it starts no fetch and does not check _isInitialized, only
// each network's own state.
bool AdsManager::IsRewardAvailable(const std::string& placement) const {
    for (AdsNetworkService* network : Networks()) {
        if (network->IsInitialized() && network->IsRewardReady(placement)) return true;
    }
    return false;
}

}  // namespace Tessarin::Ads
