// The start-up consent sequence: terms of service, consent form, tracking, and only then the ad
// networks; what the player's answer switches on the networks; and the paths that never start them.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/platform/consent_sdk.h"
#include "engine/platform/mediation_sdk.h"
#include "game/popups/ui_consent_message_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_sdk_initializer.h"
#include "game/services/analytics_sdk_service.h"
#include "game/services/app_analytics.h"
#include "game/services/consent_check.h"
#include "game/services/consent_form_controller.h"
#include "game/services/context_screen_manager.h"
#include "game/services/context_screen_view.h"
#include "game/services/ios_tracking.h"
#include "game/services/mediation_ads_service.h"
#include "game/services/online_services_initializer.h"
#include "game/services/ui_privacy_button.h"
#include "game/shell/update_event_executor.h"

#include <algorithm>
#include <chrono>
#include <thread>

using namespace Tessarin;

namespace {

// Points to the running fixture's steps, so the popup, which is created by AddComponent and gets
// no constructor arguments, can write to the same list as the consent form. It is set in SetUp and
// null again after TearDown; ShowTOSDialog uses it unchecked.
std::vector<std::string>* g_steps = nullptr;  // the order of what the player and the networks saw

// The terms popup as the check sees it, answered by the test.
class TermsSpy : public Consent::UIConsentMessageManager {
    VR_COMPONENT(TermsSpy)
public:
    Action accept;
    // Keeps the callback instead of calling it, so the sequence stays at the terms until the test
    // calls accept. The member has nothing useful in it before the dialog has been shown.
    void ShowTOSDialog(Action onComplete) override {
        g_steps->push_back("terms shown");
        accept = std::move(onComplete);
    }
};

class ConsentTest : public ::testing::Test {
protected:
    // Clears the preferences first, since a stored terms acceptance or consent choice would make
    // the sequence skip its dialogs. The ad objects are made here, but nothing asks the networks
    // to start; each test checks whether the consent sequence does.
    void SetUp() override {
        engine::Prefs::DeleteAll();
        g_steps = &steps;
        // The consent SDK's form, answered by the test.
        world.System<engine::ConsentSdk>().SetFormPresenter([this](std::function<void(bool)> answered) {
            steps.push_back("form shown");
            // The answer is held until the test gives it. As long as no form has been shown,
            // answerForm stays empty, and calling it would throw std::bad_function_call.
            answerForm = std::move(answered);
        });
        auto* adsObject = engine::GameObject::Create("AdsManager");
        mediation = adsObject->AddComponent<Ads::MediationAdsService>();
        engine::MediationSdkOptions fast;
        // One millisecond, so a test that waits for the end of the initialisation does not wait
        // long. The options are set before the service is handed to the manager as a network.
        fast.latencySeconds = 0.001;
        mediation->UseSdkOptions(fast);
        ads = adsObject->AddComponent<Ads::AdsManager>();
        ads->SetNetworks({mediation});
    }
    void TearDown() override { g_steps = nullptr; }

    // The check as the first scene holds it; `terms` null means no popup manager.
    Consent::ConsentCheck& Check(bool hasTerms, bool withManager = true) {
        auto* object = engine::GameObject::Create("ConsentCheck");
        // Kept inactive until the fields and the popup reference are in place, so the check does
        // not wake with half of its settings.
        object->SetActive(false);
        object->AddComponent<Consent::ConsentFormController>();
        auto* check = object->AddComponent<Consent::ConsentCheck>();
        // Without a manager, terms stays null, and the reference on the check is left unset below.
        if (withManager) terms = engine::GameObject::Create("Terms")->AddComponent<TermsSpy>();
        nlohmann::json j = {{"_targetScene", "MainMenu"}, {"_hasTOSPopup", hasTerms}};
        engine::LoadContext ctx;
        engine::FieldVisitor v(j, ctx);
        check->Fields(v);
        if (terms) SetManager(*check, terms);
        object->SetActive(true);
        return *check;
    }
    void SetManager(Consent::ConsentCheck& check, Consent::UIConsentMessageManager* manager) {
        // The designer's reference, set the way the scene loader sets it.
        nlohmann::json j = nlohmann::json::object();
        engine::LoadContext ctx;
        // The look-up returns the manager's object whatever name it is asked for, so "#terms" only
        // has to be present as a reference and need not match an object's name.
        ctx.findObject = [manager](const std::string&) { return &manager->gameObject(); };
        j["_itosManager"] = "#terms";
        engine::FieldVisitor v(j, ctx);
        check.Fields(v);
        // Reading the fields only queues the reference; it is resolved when the fixups run.
        // Skipping this loop would leave the check without its popup manager.
        for (auto& fix : ctx.fixups) fix();
    }
    // Raises the scene-loaded event by hand with a scene that has only a name. No scene file is
    // needed, and the objects the test has built stay where they are.
    void SceneLoaded(const std::string& name) {
        engine::Scene scene;
        scene.name = name;
        world.Scenes().sceneLoaded.Invoke(scene, engine::LoadSceneMode::Single);
    }
    // Sixty steps make one second of game time, so Frames(30) is half a second and Frames(120) is
    // two.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
    int NetworkStarts() { return mediation->Sdk().InitRequests(); }
    // Frames, a millisecond apart, until a line an SDK's thread handed over has been logged (a second at
    // most).
    void AwaitLog(const engine::LogCapture& log, const std::string& fragment) {
        // Gives up silently after 1000 rounds, so callers have to check the outcome themselves.
        // Every round also advances the game by a frame: a full wait moves game time on by about
        // 16.7 seconds, while the sleeps alone add up to one second.
        for (int i = 0; i < 1000 && !log.Contains(fragment); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Declared first, so it is constructed before the other members and destroyed after them. The
    // raw pointers below refer to components that live in it and are not deleted by the fixture.
    engine::World world;
    std::vector<std::string> steps;
    std::function<void(bool)> answerForm;
    TermsSpy* terms = nullptr;
    Ads::MediationAdsService* mediation = nullptr;
    Ads::AdsManager* ads = nullptr;
};

TEST_F(ConsentTest, AFreshPlayerSeesTermsThenTheFormAndOnlyThenAreTheNetworksStarted) {
    engine::LogCapture log;
    Consent::ConsentCheck& check = Check(true);
    // The check needs its start before the scene event is raised, because it is the first load
    // after that start which counts.
    Frames(1);
    SceneLoaded("MainMenu");
    Frames(30);  // the popup comes a quarter second after the scene
    ASSERT_EQ(steps, std::vector<std::string>{"terms shown"});
    Frames(120);  // the player reads for a while
    // Two more seconds must change nothing: neither the form nor the networks may come through a
    // timeout while the terms are open.
    EXPECT_EQ(steps.size(), 1u);
    EXPECT_EQ(NetworkStarts(), 0);
    EXPECT_FALSE(ads->IsInitialized());

    terms->accept();
    // The acceptance is stored within the callback itself; no frame has run since accept was
    // called. The form, in contrast, is given a few frames to appear.
    EXPECT_EQ(engine::Prefs::GetInt("TermsOfServiceConsent", 0), 1);
    Frames(3);
    ASSERT_EQ(steps, (std::vector<std::string>{"terms shown", "form shown"}));
    Frames(120);
    EXPECT_EQ(NetworkStarts(), 0);
    EXPECT_FALSE(check.AcquiredDataConsent());

    answerForm(true);
    Frames(3);
    EXPECT_TRUE(check.AcquiredPlatformConsent());
    // Exactly one request, which also rules out a second start from a later step of the sequence.
    EXPECT_EQ(NetworkStarts(), 1);
    EXPECT_TRUE(ads->IsInitialized());
    EXPECT_TRUE(log.Contains("Can request PA"));
    EXPECT_FALSE(mediation->Sdk().Consent().has_value());  // personalised: no switch
    EXPECT_EQ(mediation->Sdk().MetaData("do_not_sell"), "");

    // The order in the log, as support reads it.
    std::vector<std::string> order;
    for (auto& line : log.Lines()) {
        for (const char* mark :
             {"Consent request created", "Consent info updated", "Consent request", "Consent applied",
              "Consent complete", "Tracking dialog not requested", "Request ads"}) {
            bool prefix = std::string(mark) == "Tracking dialog not requested";
            // Lines are compared whole because "Consent request" is also the beginning of "Consent
            // request created", and a prefix match would list it twice. Only the tracking mark is
            // matched as a prefix, since its line goes on with the reason.
            if (line.text == mark || (prefix && line.text.rfind(mark, 0) == 0)) order.push_back(mark);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Consent request created", "Consent info updated",
                                               "Consent request", "Consent applied", "Consent complete",
                                               "Tracking dialog not requested", "Request ads"}));
    // Seventy frames are about 1.17 seconds, just over the second after which the check removes
    // itself.
    Frames(70);  // a second after the networks: the check is gone
    EXPECT_EQ(world.FindObject("ConsentCheck"), nullptr);
}

TEST_F(ConsentTest, AcceptedTermsAndAStoredAnswerGoStraightToTheNetworks) {
    // Both answers are put in place before the check is made, as an earlier run would have left
    // them.
    engine::Prefs::SetInt("TermsOfServiceConsent", 1);
    engine::Prefs::SetInt(engine::ConsentSdk::kChoiceKey, 1);
    Check(true);
    Frames(1);
    SceneLoaded("MainMenu");
    // Three frames are 0.05 seconds, well short of the popup's quarter second, so the networks
    // must not wait out that delay when there is nothing to show.
    Frames(3);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(NetworkStarts(), 1);
}

TEST_F(ConsentTest, DecliningSwitchesTheNetworksToNonPersonalisedAndDoNotSellBeforeTheyStart) {
    engine::LogCapture log;
    // With no terms to show there is no popup delay, so two frames after the scene event are
    // enough for the form.
    Check(false);
    Frames(1);
    SceneLoaded("MainMenu");
    Frames(2);
    ASSERT_EQ(steps, std::vector<std::string>{"form shown"});
    answerForm(false);
    Frames(3);
    EXPECT_TRUE(log.Contains("Can't request PA"));
    // A stored false is not the same as no value: the switch holds false after a refusal, while
    // after a personalised answer it is not set at all.
    EXPECT_EQ(mediation->Sdk().Consent(), std::optional<bool>(false));
    EXPECT_EQ(mediation->Sdk().MetaData("do_not_sell"), "true");
    EXPECT_EQ(NetworkStarts(), 1);
}

TEST_F(ConsentTest, AFailedInformationUpdateStillEndsWithTheNetworksInNonPersonalisedMode) {
    engine::LogCapture log;
    // Arranged before the check exists, because the consent information is requested early, ahead
    // of the scene event. No form is answered in this test; the failure alone must lead to the
    // same do-not-sell setting as a refusal, and the networks must still start.
    world.System<engine::ConsentSdk>().FailNextUpdate("offline");
    Check(false);
    Frames(1);
    SceneLoaded("MainMenu");
    Frames(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Consent failed! Init in NPA mode"));
    EXPECT_EQ(mediation->Sdk().MetaData("do_not_sell"), "true");
    EXPECT_EQ(NetworkStarts(), 1);
}

// One path that ends without the networks: which scene loads first, whether terms are required,
// whether a popup manager exists, and the error expected in the log. The error text may be empty,
// and then the log is not checked.
struct NeverCase {
    const char* name;
    const char* firstScene;
    bool hasTerms;
    bool withManager;
    const char* logged;
};

// Joins the consent fixture with a parameter, so each case runs with the same SetUp and helpers as
// the plain tests.
class ConsentNever : public ConsentTest, public ::testing::WithParamInterface<NeverCase> {};

TEST_P(ConsentNever, TheNetworksAreNeverStarted) {
    const NeverCase& c = GetParam();
    engine::LogCapture log;
    Check(c.hasTerms, c.withManager);
    Frames(1);
    SceneLoaded(c.firstScene);
    SceneLoaded("MainMenu");  // only the first load after start counts
    // Two seconds, well past the popup's quarter second, so a dialog that was merely late would
    // have had its chance.
    Frames(120);
    // If a form did come up, it is answered with yes, so networks that were only waiting for the
    // answer would be caught. The test for emptiness is needed because on these paths there may be
    // no callback to call.
    if (answerForm) answerForm(true);
    Frames(10);
    EXPECT_EQ(NetworkStarts(), 0);
    EXPECT_FALSE(ads->IsInitialized());
    if (*c.logged) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
    }
}

// In the first case "Loader" uses up the one load that counts, so the later "MainMenu" is ignored
// without an error. In the second the scene is right, but the required terms have no popup to show
// them, which ends in the logged error. The case names become part of the test names, so they may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Paths, ConsentNever,
                         ::testing::Values(NeverCase{"FirstSceneIsNotTheTarget", "Loader", true, true, ""},
                                           NeverCase{"TermsWithoutAPopupManager", "MainMenu", true, false,
                                                     "Error showing TOS dialog!"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole start-up as the first scene holds it: the online-services core and the consent information
// on the first frame (nothing waits for the core), then, once the target scene is up, the consent
// form, the analytics services, the tracking step and last the ad networks.
TEST_F(ConsentTest, TheServicesStartInTheirOrderAndTheNetworksLast) {
    // Starts capturing before any object is made, since the order checked at the end includes
    // lines from the first frame.
    engine::LogCapture log;
    engine::GameObject::Create("EventUpdateExecutor")->AddComponent<Ads::UpdateEventExecutor>();
    auto* online =
        engine::GameObject::Create("OnlineServices")->AddComponent<Consent::OnlineServicesInitializer>();
    auto* analyticsObject = engine::GameObject::Create("AppAnalytics");
    analyticsObject->AddComponent<AnalyticsSdkService>();
    analyticsObject->AddComponent<AppAnalytics>();
    auto* analytics = analyticsObject->AddComponent<AnalyticsSdkInitializer>();
    auto* checkObject = engine::GameObject::Create("ConsentCheck");
    checkObject->SetActive(false);
    checkObject->AddComponent<Consent::ConsentFormController>();
    auto* check = checkObject->AddComponent<Consent::ConsentCheck>();
    nlohmann::json j = {
        {"_targetScene", "MainMenu"}, {"_hasTOSPopup", false}, {"_analyticsInitializer", "#a"}};
    engine::LoadContext ctx;
    // Answers each reference with the analytics object, so "#a" is resolved to that object's
    // initializer when the fixups run, before the check is activated.
    ctx.findObject = [analyticsObject](const std::string&) { return analyticsObject; };
    engine::FieldVisitor v(j, ctx);
    check->Fields(v);
    for (auto& fix : ctx.fixups) fix();
    checkObject->SetActive(true);

    Frames(1);                                         // the first frame
    EXPECT_FALSE(online->Services().IsInitialized());  // nothing waited for it
    // Holds back the scene event until the core is up. This fixes the place of its line in the
    // order below: after the consent request, which is made on the first frame, and before the
    // consent is applied.
    AwaitLog(log, "Online services initialized");
    SceneLoaded("MainMenu");
    Frames(3);
    // The form is open but unanswered here, and neither the analytics nor the networks may have
    // moved.
    EXPECT_FALSE(analytics->Initialized()) << "analytics started before the player answered";
    EXPECT_EQ(NetworkStarts(), 0);
    answerForm(true);
    // The networks report the end of their initialisation some time after the request, so a fixed
    // number of frames would not be a reliable wait.
    AwaitLog(log, "Mediation SDK initialisation complete");
    EXPECT_TRUE(ads->IsInitialized());

    const std::vector<std::string> order = {"Initializing online services (environment: production)",
                                            "Consent request created",
                                            "Online services initialized (environment: production)",
                                            "Consent applied",
                                            "Analytics services start",
                                            "Tracking dialog not requested: the platform is not iOS",
                                            "Request ads",
                                            "Mediation SDK initialisation complete"};
    std::vector<std::size_t> at;
    for (const std::string& fragment : order) {
        // Finds the first line that contains the fragment and turns it into its index in the log.
        // The assertion has to come before the subtraction is used: a missing line would otherwise
        // count as an index past the end, and a missing last entry would still look sorted.
        auto it = std::find_if(log.Lines().begin(), log.Lines().end(), [&](const engine::LogLine& l) {
            return l.text.find(fragment) != std::string::npos;
        });
        ASSERT_NE(it, log.Lines().end()) << "never logged: " << fragment;
        at.push_back(std::size_t(it - log.Lines().begin()));
    }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << "the services started out of order";
}

TEST_F(ConsentTest, AnEmptyEnvironmentNameIsReportedAndNothingWaitsForTheCore) {
    engine::LogCapture log;
    engine::GameObject::Create("EventUpdateExecutor")->AddComponent<Ads::UpdateEventExecutor>();
    auto* online =
        engine::GameObject::Create("OnlineServices")->AddComponent<Consent::OnlineServicesInitializer>();
    // Replaced before the first frame, because that is when the component starts the services with
    // this name.
    online->environment = "";
    Frames(1);
    // The wait also ends when the line never comes, so the checks after it decide the result.
    AwaitLog(log, "Online services failed");
    EXPECT_FALSE(online->Services().IsInitialized());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Online services failed to start: no environment name"));
}

// Off iOS the tracking pieces stand aside: the request's object removes itself, the context screen
// only says why it cannot ask, and closing it tells its listeners.
TEST_F(ConsentTest, TheTrackingPiecesStandAsideOffIOS) {
    engine::LogCapture log;
    engine::GameObject::Create("iOSTracking")->AddComponent<iOS::iOSTracking>();
    auto* screen = engine::GameObject::Create("ContextScreen")->AddComponent<iOS::ContextScreenView>();
    auto* manager =
        engine::GameObject::Create("ContextScreenManager")->AddComponent<iOS::ContextScreenManager>();
    // The tracking object removes itself, and the frame gives it the time to do so before it is
    // looked up.
    Frames(1);
    EXPECT_EQ(world.FindObject("iOSTracking"), nullptr);
    screen->RequestAuthorizationTracking();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the platform is not iOS"));
    int closed = 0;
    // The listener holds a reference to a local variable, so the event may be raised only while
    // this test is still running.
    manager->OnScreenClosed.Subscribe([&] { ++closed; });
    manager->ContextComlete();
    EXPECT_EQ(closed, 1);
}

// The menu's Privacy button: no taps before the player has answered; afterwards it shows the form
// again, and withdrawing the consent there puts the running networks in non-personalised mode.
TEST_F(ConsentTest, ThePrivacyButtonReopensTheFormOnceAnsweredAndAWithdrawalReachesTheNetworks) {
    auto* object = engine::GameObject::Create("PrivacyButton");
    // The plain button goes on the object before the privacy component, which controls whether it
    // can be clicked.
    auto* button = object->AddComponent<engine::Button>();
    object->AddComponent<Consent::UIPrivacyButton>();
    Frames(1);
    EXPECT_FALSE(button->interactable) << "the player has not answered yet";

    Check(false);
    Frames(1);
    SceneLoaded("MainMenu");
    Frames(3);
    answerForm(true);
    Frames(3);
    EXPECT_TRUE(button->interactable);
    // Drops the form of the start-up sequence, so the list compared next holds only what the click
    // caused.
    steps.clear();
    button->Click();
    EXPECT_EQ(steps, std::vector<std::string>{"form shown"});
    // Showing the form again has replaced answerForm, so this calls the new form's callback and
    // not the one already used. No frame runs between it and the checks, so the withdrawal has to
    // reach the store and the networks at once.
    answerForm(false);
    // The default of -1 keeps a stored refusal, which is 0, apart from a choice that was never
    // stored.
    EXPECT_EQ(engine::Prefs::GetInt(engine::ConsentSdk::kChoiceKey, -1), 0);
    EXPECT_FALSE(world.System<engine::ConsentSdk>().CanRequestAds());
    EXPECT_EQ(mediation->Sdk().Consent(), std::optional<bool>(false));
    EXPECT_EQ(mediation->Sdk().MetaData("do_not_sell"), "true");
}

}  // namespace

VR_REGISTER_COMPONENT(TermsSpy);
