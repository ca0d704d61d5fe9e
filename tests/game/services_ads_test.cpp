// Advertising: interstitial spacing and alternation, the fall-back through the networks, and the
// mediation service against the local SDK stand-in, whose answers come from its own thread.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "game/services/ads_manager.h"
#include "game/services/mediation_ads_service.h"

using namespace Tessarin::Ads;

namespace {

// Checks the ads code at two levels. AdsManager runs over FakeNetwork objects, which answer at
// once and never call the listener, so what ListenerSpy hears there comes from the manager, and At
// moves the world clock past the spacing. MediationAdsService runs over an SDK that answers in
// real time, so those tests poll with FramesUntil. A manager needs its networks and InitServices
// before it can show an ad, and the service gets its options before Init.
struct ListenerSpy : IInterstitialListener, IRewardListener {
    std::vector<std::string> heard;
    // Taken when the spy is built, so the spy has to be built on the thread that steps the world.
    std::thread::id mainThread = std::this_thread::get_id();
    bool offMainThread = false;
    void Note(std::string what) {
        if (std::this_thread::get_id() != mainThread) offMainThread = true;
        heard.push_back(std::move(what));
    }
    void AdsComplete(const std::string& tag) override { Note("complete " + tag); }
    void AdsFailed(const std::string& tag) override { Note("failed " + tag); }
    void RewardSucceed() override { Note("reward"); }
    void RewardClosed() override { Note("closed"); }
    void RewardFailed() override { Note("reward failed"); }
};

// A network whose state the test sets; it records what the manager asked of it.
class FakeNetwork : public AdsNetworkService {
    VR_COMPONENT(FakeNetwork)
public:
    // The defaults describe a network that can show, and a test changes only what it needs.
    // accepts is apart from ready because a network with an ad ready can still refuse the show.
    bool initialized = true, ready = true, accepts = true;
    int inits = 0, fetches = 0, shows = 0, npa = 0, dontSell = 0;
    std::string lastPlacement;
    bool IsInitialized() const override { return initialized; }
    bool IsInterstitialReady(const std::string&) const override { return ready; }
    bool IsRewardReady(const std::string&) const override { return ready; }
    void Init() override { ++inits; }
    bool ShowInterstitial(IInterstitialListener*, const std::string& p, const std::string&) override {
        lastPlacement = p;
        // Adds 1 for an accepted show and 0 for a refused one. ShowReward uses the same counter,
        // so one ad of each kind makes 2.
        shows += accepts;
        return accepts;
    }
    bool ShowReward(IRewardListener*, const std::string& p, const std::string&) override {
        lastPlacement = p;
        shows += accepts;
        return accepts;
    }
    void FetchInterstitial() override { ++fetches; }
    void FetchReward() override { ++fetches; }
    void SetNPAMode() override { ++npa; }
    void SetDontSell() override { ++dontSell; }
};

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Prefs::DeleteAll(); }

    AdsManager& Manager(std::vector<AdsNetworkService*> networks, bool alternate = false) {
        engine::GameObject* object = engine::GameObject::Create("AdsManager");
        auto* manager = object->AddComponent<AdsManager>();
        manager->SetNetworks(networks);
        if (alternate) {
            // The flag is set by running the manager's own Fields over a small JSON object, so the
            // key has to match the field name used there.
            nlohmann::json j = {{"_alternateAds", true}};
            engine::LoadContext ctx;
            engine::FieldVisitor v(j, ctx);
            manager->Fields(v);
        }
        return *manager;
    }
    FakeNetwork& Network(const char* name) {
        return *engine::GameObject::Create(name)->AddComponent<FakeNetwork>();
    }
    // Moves real time on to `seconds` since start.
    void At(double seconds) {
        // Steps at most 10 s a frame and ends with the remainder: from 0, At(301) runs thirty
        // frames of 10 s and one of 1 s. A time already past runs no frame, so the times in a test
        // have to rise.
        while (world.Clock().realTime < seconds)
            world.Step(float(std::min(10.0, seconds - world.Clock().realTime)));
    }
    // Runs frames until `done` holds (the SDK answers from its own thread after a short latency).
    bool FramesUntil(const std::function<bool()>& done) {
        // The limit is in real time because the SDK's thread does not follow the world's clock.
        // The short sleep in the loop gives that thread time to answer.
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            world.Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    engine::World world;
};

// Opportunities at the given real times, with the default 300 s spacing: "show" or "fail" each.
struct SpacingCase {
    // Becomes part of the gtest test name, so it has to be unique and free of spaces and
    // punctuation.
    const char* name;
    bool alternate;
    std::vector<double> times;
    std::vector<const char*> expected;
};

class AdsSpacing : public AdsTest, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(AdsSpacing, InterstitialsFollowTheSpacingAndAlternationRules) {
    const SpacingCase& c = GetParam();
    FakeNetwork& network = Network("Net");
    AdsManager& manager = Manager({&network}, c.alternate);
    manager.InitServices();
    std::vector<std::string> outcome;
    for (double t : c.times) {
        At(t);
        // The fake network reports nothing back, so a show is recognised by this counter going up.
        int before = network.shows;
        ListenerSpy spy;
        manager.ShowInterstitial(&spy, "", "tag");
        outcome.push_back(network.shows > before ? "show" : "fail");
        if (network.shows == before) {
            EXPECT_EQ(spy.heard, std::vector<std::string>{"failed tag"}) << "at " << t;
        }
    }
    EXPECT_EQ(outcome, std::vector<std::string>(c.expected.begin(), c.expected.end()));
}

// The wait runs from the last ad shown, not from the last opportunity: in TooSoonAfterAnAd the one
// at 400 fails, 99 s after the ad at 301, and the one at 602 shows, though only 202 s after that
// failure. With alternation, 602 is skipped when it directly follows the ad at 301, but shown when
// the failure at 400 came in between.
INSTANTIATE_TEST_SUITE_P(
    Rules, AdsSpacing,
    ::testing::Values(
        SpacingCase{"NothingInTheFirstFiveMinutes", false, {10, 299}, {"fail", "fail"}},
        SpacingCase{"EveryOpportunityFiveMinutesApart", false, {301, 602, 903}, {"show", "show", "show"}},
        SpacingCase{"TooSoonAfterAnAd", false, {301, 400, 602}, {"show", "fail", "show"}},
        SpacingCase{
            "AlternatingShowsEveryOther", true, {301, 602, 903, 1204}, {"show", "fail", "show", "fail"}},
        // A too-early opportunity re-arms the flag, so the next one after the pause shows.
        SpacingCase{
            "AlternatingReArmedByATooEarlyOpportunity", true, {301, 400, 602}, {"show", "fail", "show"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, AManagerNotYetInitialisedFailsAtOnce) {
    FakeNetwork& network = Network("Net");
    AdsManager& manager = Manager({&network});
    // Far past the spacing, so only the missing InitServices is left to stop the ads. The failed
    // shows do not start the network either, as inits stays 0.
    At(1000);
    ListenerSpy spy;
    manager.ShowInterstitial(&spy, "", "a");
    manager.ShowReward(&spy, "", "b");
    EXPECT_EQ(spy.heard, (std::vector<std::string>{"failed a", "reward failed"}));
    EXPECT_EQ(network.shows, 0);
    EXPECT_EQ(network.inits, 0);
}

TEST_F(AdsTest, TheFirstNetworkThatCanShowDoesAndTheRestAreNotAsked) {
    FakeNetwork& asleep = Network("Asleep");
    asleep.initialized = false;
    FakeNetwork& empty = Network("Empty");
    empty.ready = false;
    FakeNetwork& refuses = Network("Refuses");
    refuses.accepts = false;
    FakeNetwork& shows = Network("Shows");
    FakeNetwork& last = Network("Last");
    AdsManager& manager = Manager({&asleep, &empty, &refuses, &shows, &last});
    manager.InitServices();
    At(301);
    ListenerSpy spy;
    manager.ShowInterstitial(&spy, "p", "t");
    EXPECT_EQ(shows.shows, 1);
    EXPECT_EQ(last.shows, 0);
    EXPECT_TRUE(spy.heard.empty());  // the network reports the end later
    EXPECT_LT(manager.TimeSinceLastShow(), 1.0f);

    // No time passes after the interstitial, so this also checks that the spacing does not hold
    // rewards back. The reward counter rises only when a network accepts.
    manager.ShowReward(&spy, "p", "t");
    EXPECT_EQ(shows.shows, 2);
    EXPECT_EQ(engine::Prefs::GetInt("rewardCounter", 0), 1);
}

TEST_F(AdsTest, WhenNoNetworkCanShowTheListenerHearsAndEveryNetworkFetchesOrStarts) {
    FakeNetwork& asleep = Network("Asleep");
    asleep.initialized = false;
    FakeNetwork& empty = Network("Empty");
    empty.ready = false;
    AdsManager& manager = Manager({&asleep, &empty});
    manager.InitServices();
    EXPECT_EQ(asleep.inits, 1);
    At(301);
    ListenerSpy spy;
    // Init on the fake only counts, so asleep stays uninitialised and is started again by each
    // failed show, while empty is initialised and gets a fetch instead.
    manager.ShowInterstitial(&spy, "", "t");
    manager.ShowReward(&spy, "", "t");
    EXPECT_EQ(spy.heard, (std::vector<std::string>{"failed t", "reward failed"}));
    EXPECT_EQ(asleep.inits, 3);  // InitServices, then once per failed show
    EXPECT_EQ(asleep.fetches, 0);
    EXPECT_EQ(empty.fetches, 2);
    EXPECT_EQ(engine::Prefs::GetInt("rewardCounter", 0), 0);
    EXPECT_FALSE(manager.IsRewardAvailable(""));
}

TEST_F(AdsTest, ASecondManagerRemovesItselfAndInitServicesRunsOnce) {
    FakeNetwork& network = Network("Net");
    AdsManager& first = Manager({&network});
    Manager({&network});
    // Gives the second manager a frame to remove itself before the managers are counted.
    world.Step(1.0f / 60);
    EXPECT_EQ(AdsManager::Instance(), &first);
    EXPECT_EQ(world.FindObjectsOfType<AdsManager>().size(), 1u);
    first.InitServices();
    first.InitServices();
    EXPECT_EQ(network.inits, 1);
    first.SetNPAMode();
    first.SetDontSell();
    EXPECT_EQ(network.npa, 1);
    EXPECT_EQ(network.dontSell, 1);
}

// ---- the mediation service against the SDK stand-in

class MediationTest : public AdsTest {
protected:
    MediationAdsService& Service(engine::MediationSdkOptions options = {}) {
        // options is a copy: the caller's other settings, such as cappedPlacements, are kept,
        // while the two times are set to 5 and 10 ms to keep the waits short.
        options.latencySeconds = 0.005;
        options.adLengthSeconds = 0.01;
        auto* service = engine::GameObject::Create("Mediation")->AddComponent<MediationAdsService>();
        service->UseSdkOptions(options);
        return *service;
    }
    bool Started(MediationAdsService& s) {
        s.Init();
        // Being initialised is not enough: the tests show ads straight away, so this waits until
        // one of each kind is ready.
        return FramesUntil(
            [&] { return s.IsInitialized() && s.IsInterstitialReady("") && s.IsRewardReady(""); });
    }
};

TEST_F(MediationTest, StartsLoadsAndReportsAnInterstitialOnTheMainThreadThenLoadsAnother) {
    MediationAdsService& service = Service();
    ASSERT_TRUE(Started(service));
    EXPECT_EQ(service.Sdk().InitRequests(), 1);
    service.Init();  // already running: nothing
    EXPECT_EQ(service.Sdk().InitRequests(), 1);

    ListenerSpy spy;
    ASSERT_TRUE(service.ShowInterstitial(&spy, "", "level_end"));
    // No frame runs in between, so the ad has to count as used as soon as the show is accepted.
    EXPECT_FALSE(service.IsInterstitialReady(""));
    ASSERT_TRUE(FramesUntil([&] { return !spy.heard.empty(); }));
    EXPECT_EQ(spy.heard, std::vector<std::string>{"complete level_end"});
    EXPECT_FALSE(spy.offMainThread);
    ASSERT_TRUE(FramesUntil([&] { return service.IsInterstitialReady(""); }));  // reloaded
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(spy.heard.size(), 1u);  // the listener was forgotten after its call
}

TEST_F(MediationTest, ARewardedAdGrantsThenClosesInThatOrder) {
    MediationAdsService& service = Service();
    ASSERT_TRUE(Started(service));
    ListenerSpy spy;
    ASSERT_TRUE(service.ShowReward(&spy, "double_reward", "x"));
    ASSERT_TRUE(FramesUntil([&] { return spy.heard.size() >= 2; }));
    EXPECT_EQ(spy.heard, (std::vector<std::string>{"reward", "closed"}));
    EXPECT_FALSE(spy.offMainThread);
}

TEST_F(MediationTest, AnEmptyPlacementMeansTheDefaultOneForReadinessAndShow) {
    engine::MediationSdkOptions options;
    options.cappedPlacements = {"level_end"};  // the desktop set's default interstitial placement
    MediationAdsService& service = Service(options);
    // Started would not do here: it waits for the empty placement, which stands for the capped one
    // and does not become ready. This wait asks for another placement and calls Init itself.
    ASSERT_TRUE(FramesUntil([&] {
        service.Init();
        return service.IsInitialized() && service.IsInterstitialReady("other");
    }));
    EXPECT_FALSE(service.IsInterstitialReady(""));
    ListenerSpy spy;
    EXPECT_FALSE(service.ShowInterstitial(&spy, "", "t"));
    EXPECT_TRUE(service.ShowInterstitial(&spy, "other", "t"));
}

TEST_F(MediationTest, AnSdkThatCannotStartStaysUninitialisedAndTheNextFetchStartsItAgain) {
    auto settings = std::make_shared<MediationServiceSettings>();  // no app key
    MediationAdsService& service = Service();
    service.UseSettings(settings);
    FakeNetwork& other = Network("Other");
    other.ready = false;
    AdsManager& manager = Manager({&service, &other});
    manager.InitServices();
    // Waits for the first attempt to end, so that a false IsInitialized means a failed start and
    // not one still under way.
    ASSERT_TRUE(FramesUntil([&] { return !service.InitInProgress(); }));
    EXPECT_FALSE(service.IsInitialized());
    At(301);
    ListenerSpy spy;
    // The other network has no ad ready, so nothing can show and the manager turns to each network
    // again; for the service that is the second init request.
    manager.ShowInterstitial(&spy, "", "t");
    EXPECT_EQ(spy.heard, std::vector<std::string>{"failed t"});
    EXPECT_EQ(service.Sdk().InitRequests(), 2);
}

TEST_F(MediationTest, NonPersonalisedAndDoNotSellReachTheSdk) {
    MediationAdsService& service = Service();
    service.SetNPAMode();
    service.SetDontSell();
    // False is a refusal that was passed on, while an empty optional would mean that no choice had
    // been set. Init is not called first, so both settings have to reach the SDK without a start.
    EXPECT_EQ(service.Sdk().Consent(), std::optional<bool>(false));
    EXPECT_EQ(service.Sdk().MetaData("do_not_sell"), "true");
}

}  // namespace

// Stands outside the unnamed namespace, whose names can still be used from here in the same source
// file.
VR_REGISTER_COMPONENT(FakeNetwork);
