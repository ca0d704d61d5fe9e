// The popup framework and the standard popups: slides and dimming on the real clock (also over a
// paused game), the lock during slides, show-once talk dialogs, the rate popup's offer and answers,
// the new-game, message and low-credits popups' buttons and texts.
#include <memory>
#include <string>
#include <vector>

#include <cstdlib>

#include "engine/core/log.h"
#include "game/data/app_stat.h"
#include "game/data/progress_manager.h"
#include "game/popups/ui_base_popup.h"
#include "game/popups/ui_low_credits_popup_controller.h"
#include "tests/game/popups_test_support.h"

namespace {

using popups_test::kFrame;

// Moves popups through their slides in measured waits and reads position, dimming, lock and
// visibility in between. Most tests load the menu, show a popup through the manager, wait half a
// second for it to slide in, click a button and wait again for it to slide out. That first wait
// matters, because a popup is locked while it slides and ignores clicks. The rate popup's state
// lives in the preferences, so those are set before the menu is loaded.
class PopupFrameworkTest : public popups_test::PopupTest {};

TEST_F(PopupFrameworkTest, SlidesAndDimmingRunOnTheRealClockWhileThePlayIsPaused) {
    LoadMenu();
    // With the time scale at 0 the game clock stands still, so any movement below must come from
    // the real clock.
    engine::Time::SetTimeScale(0);
    UIPopupController* popup = manager->MessagePopup();
    ASSERT_FALSE(popup->IsShown());
    manager->ShowMessagePopup("Saving failed", "The disk is full.");
    EXPECT_TRUE(popup->IsShown());
    EXPECT_TRUE(popup->IsLocked());
    // The slide starts a full kSlideDistance away and ends at 0 after 0.5 seconds. It is linear:
    // at 0.25 seconds exactly half the distance is left.
    EXPECT_FLOAT_EQ(SlideY(popup), UIPopupController::kSlideDistance);
    EXPECT_TRUE(DimShown());

    popup->Hide();  // ignored while sliding in
    popup->HideInstantly();
    Wait(0.25f);
    EXPECT_NEAR(SlideY(popup), UIPopupController::kSlideDistance / 2, 1e-3);
    EXPECT_TRUE(popup->IsLocked());
    Wait(0.25f);
    EXPECT_FLOAT_EQ(SlideY(popup), 0);
    EXPECT_FALSE(popup->IsLocked());
    EXPECT_TRUE(popup->IsShown());
    EXPECT_FLOAT_EQ(DimAlpha(), UIPopupManager::kTiltAlpha);

    Click(popup, "OkButton");
    EXPECT_TRUE(popup->IsLocked());
    EXPECT_TRUE(popup->IsHiding());
    Wait(0.25f);
    EXPECT_NEAR(DimAlpha(), UIPopupManager::kTiltAlpha / 2, 1e-3);
    // A popup counts as shown through its whole slide-out. The shown state, the lock and the
    // dimming all end together when the slide does.
    EXPECT_TRUE(popup->IsShown());
    Wait(0.25f);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(popup->IsLocked());
    EXPECT_FLOAT_EQ(DimAlpha(), 0);
    EXPECT_FALSE(DimShown());
}

TEST_F(PopupFrameworkTest, TheFirstFrameHidesThePopupsTheSceneLeftVisible) {
    // The scene is loaded without a step, so the popup can be switched on before the manager's
    // first frame.
    world().Scenes().LoadSceneNow("popups_menu");
    UIPopupManager* m = UIPopupManager::Instance();
    m->MessagePopup()->gameObject().SetActive(true);
    Step();
    EXPECT_FALSE(m->MessagePopup()->IsShown());
    EXPECT_FALSE(m->RatePopup()->IsShown());
}

TEST_F(PopupFrameworkTest, ShowOnceTalkDialogsAreSkippedAfterTheirMark) {
    LoadMenu();
    // The mark's key is the dialog's id followed by "Dialog": "dialog.level_1.prev" gives
    // "dialog.level_1.prevDialog".
    ProgressManager::Instance()->SetInt("dialog.level_1.prevDialog", 1);
    int called = 0;
    manager->ShowTalkPopup("dialog.level_1.prev", true, "", "Otto: Hello", [&] { ++called; });
    EXPECT_FALSE(manager->TalkPopup()->IsShown());
    EXPECT_FALSE(DimShown());
    // A skipped dialog does not run its callback, so a caller cannot count on the callback to
    // carry on.
    EXPECT_EQ(called, 0);

    // With the show-once flag false the stored mark is not heeded and the dialog appears again.
    manager->ShowTalkPopup("dialog.level_1.prev", false, "", "Otto: Hello", [&] { ++called; });
    EXPECT_TRUE(manager->TalkPopup()->IsShown());
    EXPECT_TRUE(DimShown());
}

TEST_F(PopupFrameworkTest, ASceneWithoutAManagerAnswersNone) {
    world().Scenes().CreateEmptyScene("bare");
    EXPECT_EQ(UIPopupManager::Instance(), nullptr);
}

TEST_F(PopupFrameworkTest, TheRatePopupIsOfferedWhenDue) {
    struct Case {
        int sessions;
        int count;  // stored "RatePopupCount", or -1 for none
        const char* status;
        bool offered;
    };
    // With no stored count the offer falls due at 20 sessions. A stored count replaces that limit:
    // with 47 stored, 46 sessions are too few and 47 are enough. "Never" and "Done" block the
    // offer even at 500.
    for (const Case& c : std::vector<Case>{{19, -1, nullptr, false},
                                           {20, -1, nullptr, true},
                                           {46, 47, "Later", false},
                                           {47, 47, "Later", true},
                                           {500, -1, "Never", false},
                                           {500, -1, "Done", false}}) {
        // Starts each case with a fresh world and empty preferences, so a count or status from the
        // case before cannot decide this one.
        Restart();
        engine::Prefs::DeleteAll();
        engine::Prefs::SetInt(AppStat::kCompletedGameplaySessionsKey, c.sessions);
        if (c.count >= 0) engine::Prefs::SetInt(UIPopupManager::kRatePopupCountKey, c.count);
        if (c.status) engine::Prefs::SetString(UIPopupManager::kRatePopupStatusKey, c.status);
        LoadMenu();
        EXPECT_EQ(manager->RatePopup()->IsShown(), c.offered)
            << c.sessions << " sessions, status " << (c.status ? c.status : "-");
        EXPECT_EQ(DimShown(), c.offered);
    }
}

TEST_F(PopupFrameworkTest, RateAnswers) {
    // 27 sessions are past the first limit of 20, so loading the menu offers the popup. "Later"
    // then stores 47, which is 20 sessions further on.
    engine::Prefs::SetInt(AppStat::kCompletedGameplaySessionsKey, 27);
    LoadMenu();
    UIPopupController* rate = manager->RatePopup();
    ASSERT_TRUE(rate->IsShown());
    Wait(0.5f);

    Click(rate, "LaterButton");
    EXPECT_EQ(engine::Prefs::GetString(UIPopupManager::kRatePopupStatusKey), "Later");
    EXPECT_EQ(engine::Prefs::GetInt(UIPopupManager::kRatePopupCountKey), 47);
    Wait(0.5f);
    EXPECT_FALSE(rate->IsShown());

    // A direct call shows the popup without asking whether it is due: 27 sessions are below the
    // stored 47, and the call further down works even after "Never".
    manager->ShowRatePopup();
    Wait(0.5f);
    Click(rate, "NeverButton");
    EXPECT_EQ(engine::Prefs::GetString(UIPopupManager::kRatePopupStatusKey), "Never");

    Wait(0.5f);
    ::setenv("VR_NO_URL_OPEN", "1", 1);  // the store page is asked for, not opened
    // The capture has to exist before the click, since the line it looks for is logged while the
    // click is handled.
    engine::LogCapture log;
    manager->ShowRatePopup();
    Wait(0.5f);
    Click(rate, "RateButton");
    EXPECT_FALSE(rate->IsShown());  // gone at once
    EXPECT_EQ(engine::Prefs::GetString(UIPopupManager::kRatePopupStatusKey), "Done");
    EXPECT_TRUE(log.Contains("Would open https://play.google.com/store/apps/details?id=com.voltrover.game"));
}

TEST_F(PopupFrameworkTest, NewGameButtonsRunTheirCallbackOnceBeforeSlidingOut) {
    LoadMenu();
    UIPopupController* popup = manager->NewGamePopup();
    std::vector<std::string> calls;
    auto show = [&] {
        // Each callback notes whether the popup was already hiding, so a plain "yes" or "no"
        // proves that it ran before the slide-out began.
        manager->ShowNewGamePopup([&] { calls.push_back(popup->IsHiding() ? "yes while hiding" : "yes"); },
                                  [&] { calls.push_back(popup->IsHiding() ? "no while hiding" : "no"); });
    };
    show();
    Click(popup, "YesButton");  // during the slide-in: ignored
    EXPECT_TRUE(calls.empty());
    Wait(0.5f);
    // The first click answers and starts the slide-out, which locks the popup. The second "yes"
    // and the "no" are dropped, so one showing gives one answer.
    Click(popup, "YesButton");
    Click(popup, "YesButton");
    Click(popup, "NoButton");
    EXPECT_EQ(calls, (std::vector<std::string>{"yes"}));
    EXPECT_TRUE(popup->IsHiding());
    Wait(0.5f);
    EXPECT_FALSE(popup->IsShown());

    // Showing the same popup again makes its buttons answer once more.
    show();
    Wait(0.5f);
    Click(popup, "NoButton");
    EXPECT_EQ(calls, (std::vector<std::string>{"yes", "no"}));
    EXPECT_EQ(TextOf(popup, "Title"), engine::Localization::Text("popup.new_game.title"));
}

TEST_F(PopupFrameworkTest, MessagePopupShowsItsTextsAndIgnoresOtherRecords) {
    LoadMenu();
    UIPopupController* popup = manager->MessagePopup();
    manager->ShowMessagePopup("Saving failed", "Your progress could not be saved.");
    EXPECT_EQ(TextOf(popup, "Title"), "Saving failed");
    EXPECT_EQ(TextOf(popup, "Message"), "Your progress could not be saved.");
    Wait(0.5f);
    Click(popup, "OkButton");
    Wait(0.5f);
    // These parameters belong to another popup. The message popup still opens but keeps the texts
    // it had.
    popup->Show(std::make_shared<LowMoneyPopupParameters>(5), 0.5f);
    EXPECT_EQ(TextOf(popup, "Message"), "Your progress could not be saved.");
}

TEST_F(PopupFrameworkTest, LowCreditsWarningFromAPurchaseTooDear) {
    // Every {0} in the text is replaced, not just the first.
    EXPECT_EQ(UILowCreditsPopupController::FormatMissing("Need {0} CR ({0})", 1500), "Need 1500 CR (1500)");
    LoadMenu();
    ProgressManager* progress = ProgressManager::Instance();
    const RoverInfo* rover = progress->GetCurrentRover();
    ASSERT_NE(rover, nullptr);
    const UpgradeInfo& step = rover->EngineUpgradesInfo.at(1);
    // Leaves the player 120 short of the price. From an empty balance, a step costing 500 would
    // mean 380 credits given and 120 missing.
    progress->GiveCurrency("Credit", static_cast<std::int32_t>(step.Price - 120));
    // The failed purchase raises the warning itself; the test does not call the manager to show
    // it.
    EXPECT_FALSE(progress->BuyUpgrade(rover->Id, step.Id));
    UIPopupController* popup = manager->LowMoneyPopup();
    ASSERT_TRUE(popup->IsShown());
    EXPECT_EQ(TextOf(popup, "Message"), UILowCreditsPopupController::FormatMissing(
                                            engine::Localization::Text("popup.low_credits.message"), 120));
    // The comparison above would also pass if the localized text had no placeholder, so the number
    // itself is looked for too.
    EXPECT_NE(TextOf(popup, "Message").find("120"), std::string::npos);
    Wait(0.5f);
    Click(popup, "OkButton");
    Wait(0.5f);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(DimShown());
}

// A popup of the second base, made in code.
class TestBasePopup : public Tessarin::Popups::UIBasePopup {
    VR_COMPONENT(TestBasePopup)
};

TEST_F(PopupFrameworkTest, TheSecondBaseSlidesOnTheClockItIsGiven) {
    LoadMenu();
    engine::GameObject* layer = manager->MessagePopup()->gameObject().parent();
    engine::GameObject* object = engine::GameObject::Create("Consent");
    object->SetParent(layer, false);
    // The height of 400 gives the 200 in the start position below: half the canvas plus half the
    // popup puts it just outside the edge. On a canvas 1000 high that is 500 + 200 = 700.
    object->AddComponent<engine::RectTransform>()->SetSizeDelta({600, 400});
    auto* popup = object->AddComponent<TestBasePopup>();
    std::vector<std::string> shown;
    popup->Shown.Subscribe([&](const std::string& name) { shown.push_back(name); });
    Step();
    const float canvasHeight = layer->GetComponent<engine::RectTransform>()->size().y;

    engine::Time::SetTimeScale(0);
    // The last argument picks the clock. With false the slide follows the stopped game time, so
    // after a whole second the popup is still at its start.
    popup->Show(nullptr, 0.5f, engine::Ease::Linear, engine::Ease::Linear, false);
    Wait(1);
    EXPECT_FLOAT_EQ(object->GetComponent<engine::RectTransform>()->anchoredPosition().y,
                    canvasHeight / 2 + 200);
    EXPECT_TRUE(shown.empty());

    // The same slide on the real clock finishes although the time scale is still 0.
    popup->Show(nullptr, 0.5f, engine::Ease::Linear, engine::Ease::Linear, true);
    Step();
    Wait(0.5f);
    EXPECT_FLOAT_EQ(object->GetComponent<engine::RectTransform>()->anchoredPosition().y, 0);
    // The event carries the object's name and comes once, at the end of the finished slide; the
    // stalled first showing raised none.
    EXPECT_EQ(shown, (std::vector<std::string>{"Consent"}));
    // Hide takes no clock of its own, yet it completes while game time stands still, and the
    // object is switched off at the end.
    popup->Hide();
    Wait(0.5f);
    EXPECT_FALSE(object->activeSelf());
}

}  // namespace
