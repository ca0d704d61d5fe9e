// The run referee: the finish distance, the one ending of a run, the 3-unit rule, the doubled reward
// paid through the result window one second of game time later, pausing, and the level set-up when a
// scene is started on its own or through the menus.
#include <gtest/gtest.h>

#include <limits>
#include <tuple>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/physics/physics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/data/app_stat.h"
#include "game/data/level_info.h"
#include "game/data/level_settings.h"
#include "game/data/rover_settings.h"
#include "game/hud/ui_ammo_controller.h"
#include "game/hud/ui_pause_window_controller.h"
#include "game/hud/ui_result_window_controller.h"
#include "game/world/gameplay_params.h"
#include "tests/game/rover_test_support.h"

namespace {

// The distance is cut to whole units, not rounded: 250.9 gives 250, where rounding would give 251.
TEST(GameplayFormulas, FinishDistanceTruncatesTowardZero) {
    EXPECT_EQ(GameplayController::FinishDistanceBetween(0, 250.9f), 250);
    EXPECT_EQ(GameplayController::FinishDistanceBetween(10, 260.99f), 250);
    EXPECT_EQ(GameplayController::FinishDistanceBetween(10, 9.5f), 0);  // -0.5 goes to 0, not -1
}

TEST(GameplayFormulas, ThreeUnitRuleAndReward) {
    struct Case {
        GameResult reason;
        // The reward is the level's amount before doubling, while credits further down is the
        // amount paid, already doubled.
        int distance, finish, reward;
        GameResult decided;
        int credits;
    };
    // The rule changes the outcome but not the pay: a wreck at 248 of 250 counts as complete, yet
    // earns int(99.2) = 99, doubled to 198. The cut comes before the doubling, so 98.8 pays 196
    // and not 197. At 247 exactly 3 units are missing, which still completes; at 246 it no longer
    // does.
    const Case cases[] = {
        {GameResult::LevelComplete, 250, 250, 100, GameResult::LevelComplete, 200},
        {GameResult::OutOfBattery, 247, 250, 100, GameResult::LevelComplete, 98 * 2},  // int(98.8)
        {GameResult::OutOfBattery, 246, 250, 100, GameResult::OutOfBattery, 98 * 2},   // int(98.4)
        {GameResult::Crashed, 248, 250, 100, GameResult::LevelComplete, 99 * 2},
        {GameResult::OutOfBattery, 125, 250, 333, GameResult::OutOfBattery, 166 * 2},  // int(166.5)
        {GameResult::Crashed, 0, 250, 100, GameResult::Crashed, 0},
        {GameResult::OutOfBattery, 2, 3, 100, GameResult::LevelComplete, 66 * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << "/" << c.finish);
        EXPECT_EQ(GameplayController::DecideResult(c.reason, c.distance, c.finish), c.decided);
        EXPECT_EQ(GameplayController::RewardFor(c.distance, c.finish, c.reward), c.credits);
    }
}

TEST(GameplaySessionWorld, ANewWorldStartsWithNothingOfTheLastOne) {
    {
        // The inner block ends this world before the next one is made. Everything set here is
        // reached through static calls, so without a reset it would carry over into the second
        // world.
        engine::World earlier;
        GameplaySession::Current().SetState(GameplayState::Play);
        InputController::Command().Acceleration = 1;
        InputController::Command().Turbo = true;
        GameplayParams::SetMale(3, 4);
    }
    engine::World world;
    EXPECT_EQ(GameplayController::State(), GameplayState::Menu);
    EXPECT_EQ(InputController::Acceleration(), 0);
    EXPECT_FALSE(InputController::Turbo());
    EXPECT_FLOAT_EQ(GameplayParams::MaleEnemyMassMultiplier(), 1);
    EXPECT_FLOAT_EQ(GameplayParams::MaleDamageMultiplier(), 1);
    EXPECT_FALSE(GameplayContext::IsInitialized());
}

TEST(GameplayFormulas, FinishAtTheStartPaysTheWholeReward) {
    // 0 / 0 would be a number no integer holds; the level counts as covered.
    EXPECT_EQ(GameplayController::RewardFor(0, 0, 100), 200);
    // A finish behind the start is treated the same way; the plain ratio 5 / -3 would make the
    // reward negative.
    EXPECT_EQ(GameplayController::RewardFor(5, -3, 100), 200);
}

// The miniature level with the game's catalogs: level_1 pays 100 before doubling, the scout is its
// rover, and the finish marker stands 250.9 units after the start.
class GameplaySessionTest : public rover_test::RoverTest {
protected:
    void SetUp() override {
        RoverTest::SetUp();
        GameplaySession::Current().SetState(GameplayState::Menu);
    }

    // Called by each test instead of SetUp(), so that a test can first subscribe to the session's
    // events or choose a level.
    void Load() {
        world().Scenes().LoadSceneNow("world_session");
        session = world().FindObjectOfType<GameplayController>();
        result = FindInactive<UIResultWindowController>("Windows/ResultWindow");
        Step();  // the first frame: the rover is spawned, wired and assembled
        rover = session->Rover();
        ASSERT_NE(rover, nullptr);
    }

    // Splits the path at its first slash: "Windows/ResultWindow" looks up "Windows" in the scene
    // and then its child "ResultWindow". The root must exist, as it is used unchecked; a missing
    // child gives null.
    template <class T>
    T* FindInactive(const char* path) {
        engine::GameObject* root =
            engine::GameObject::Find(std::string(path).substr(0, std::string(path).find('/')));
        engine::GameObject* object =
            root->FindChild(std::string(path).substr(std::string(path).find('/') + 1));
        return object ? object->GetComponent<T>() : nullptr;
    }

    bool ResultShown() const { return result->gameObject().activeSelf(); }
    std::int64_t Credits() { return ProgressManager::Instance()->GetCurrencyBalance("Credit"); }
    // The turbo is emptied first, so the battery reaching zero is what ends the run. A charge left
    // in the turbo would keep it going.
    void RunOut() {
        rover->SetTurboLevel(0);
        rover->SetBatteryLevel(0);
    }

    GameplayController* session = nullptr;
    UIResultWindowController* result = nullptr;
    RoverController* rover = nullptr;
};

TEST_F(GameplaySessionTest, FirstFrameSetsUpTheRun) {
    Load();
    EXPECT_EQ(GameplayController::State(), GameplayState::Play);
    // The marker stands 250.9 units away and the fraction is dropped.
    EXPECT_EQ(session->FinishDistance(), 250);
    EXPECT_FLOAT_EQ(engine::Physics::gravity().y,
                    LevelSettings::Instance()->GetLevelInfoById("level_1")->Gravity);
    EXPECT_NEAR(rover->GetPosition().x, 0, 1e-4);
    EXPECT_EQ(RoverController::CurrentRover.Get(), rover);
    // Started on its own: the scene's rover and level became the selections, in the save data too.
    ASSERT_TRUE(GameplayContext::IsInitialized());
    EXPECT_EQ(GameplayContext::Instance()->SelectedRover()->Id, "scout");
    EXPECT_EQ(GameplayContext::Instance()->SelectedLevel()->Id, "level_1");
    EXPECT_EQ(ProgressManager::Instance()->GetString(GameplayContext::kLevelIdKey, ""), "level_1");
}

TEST_F(GameplaySessionTest, TheHudGaugesTakeTheRoverFromTheSession) {
    Load();
    engine::GameObject* hud = engine::GameObject::Find("HUD");
    auto* battery = hud->FindChild("Battery")->GetComponent<engine::Slider>();
    EXPECT_EQ(battery->value(), 10);  // the assembled rover published a full battery
    // 45 percent of a ten-step gauge is 4.5 and must show as 5, so the started step is not cut
    // off.
    rover->SetBatteryLevel(rover->MaxBattery() * 0.45f);
    EXPECT_EQ(battery->value(), 5);
    rover->SetDistance(125);
    auto& trip = engine::RequireRectTransform(*hud->FindChild("Trip"));
    auto& pointer = engine::RequireRectTransform(*hud->FindChild("Trip")->FindChild("Pointer"));
    // 125 of 250 units is half the trip, so the pointer stands at half the width of the bar.
    EXPECT_FLOAT_EQ(pointer.anchoredPosition().x, trip.rect().width / 2);

    // A gauge that wakes after the rover is out is handed it at once.
    engine::GameObject* late = engine::GameObject::Create("LateAmmo");
    auto* text = engine::GameObject::Create("LateAmmoText")->AddComponent<engine::Text>();
    nlohmann::json fields = {{"_text", "#text"}};
    engine::LoadContext context;
    // Any reference resolves to the one text object, whatever its name, which is enough for the
    // single field linked here.
    context.findObject = [text](const std::string&) { return &text->gameObject(); };
    // Kept inactive while the component is added and its fields are filled in, so that it wakes
    // only at SetActive(true), with its text already linked.
    late->SetActive(false);
    auto* ammo = late->AddComponent<UIAmmoController>();
    engine::FieldVisitor v(fields, context);
    ammo->Fields(v);
    // References to objects are not set while the fields are visited but queued as fixups, which
    // must run before the gauge wakes.
    for (auto& fix : context.fixups) fix();
    late->SetActive(true);
    // The event comes from the rover, so the text can change only if the gauge subscribed to it on
    // waking.
    rover->OnAmmoChanged.Invoke(7);
    EXPECT_EQ(text->text, "7");
}

TEST_F(GameplaySessionTest, TheSessionAnnouncesItsStatesAndTheOutcomeOnce) {
    std::vector<GameplayState> states;
    std::vector<std::tuple<int, int, GameResult>> outcomes;
    // Subscribed before Load(), because the first frame already announces Play.
    GameplaySession::Current().OnStateChanged.Subscribe([&](GameplayState s) { states.push_back(s); });
    GameplaySession::Current().OnRunFinished.Subscribe(
        [&](int credits, int distance, GameResult r) { outcomes.emplace_back(credits, distance, r); });
    Load();
    session->Pause();
    session->Continue();
    rover->SetDistance(250);
    // The run has just ended at the finish, so this wreck must add neither a state nor an outcome.
    rover->OnRoverCrushed.Invoke();
    // Two seconds, twice the finish delay, leave room for a wrong second outcome to show up.
    Step(16);
    EXPECT_EQ(states, (std::vector<GameplayState>{GameplayState::Play, GameplayState::Paused,
                                                  GameplayState::Play, GameplayState::Finished}));
    EXPECT_EQ(outcomes,
              (std::vector<std::tuple<int, int, GameResult>>{{200, 250, GameResult::LevelComplete}}));
}

TEST_F(GameplaySessionTest, ThroughTheMenusTheSelectedLevelIsPlayed) {
    const LevelInfo* level2 = LevelSettings::Instance()->GetLevelInfoById("level_2");
    // Set before the scene loads: a session that finds a selection plays it, and otherwise falls
    // back on the scene's own level and rover.
    GameplayContext::Init(RoverSettings::Instance()->GetRoverInfoById("scout"), level2);
    Load();
    EXPECT_EQ(session->Level(), level2);
    rover->SetDistance(250);
    Step(9);
    EXPECT_EQ(Credits(), level2->CompleteCreditsReward * 2);
}

TEST_F(GameplaySessionTest, ReachingTheFinishCompletesAfterOneSecondOfGameTime) {
    Load();
    rover->SetDistance(250);
    EXPECT_EQ(GameplayController::State(), GameplayState::Finished);
    EXPECT_TRUE(rover->IsStopped());  // wheels held fast on a completed level
    Step(7);                          // 0.875 s
    EXPECT_FALSE(ResultShown());
    // The eighth frame of 0.125 s completes the second.
    Step(1);
    ASSERT_TRUE(ResultShown());
    EXPECT_EQ(result->LevelResult(), GameResult::LevelComplete);
    EXPECT_EQ(result->EarnedCredits(), 200);
    EXPECT_EQ(Credits(), 200);
}

TEST_F(GameplaySessionTest, RunningOutWithinThreeUnitsCompletesTheLevel) {
    Load();
    // Exactly 3 units short, the last distance that still counts. The pay follows the real
    // distance all the same: int(98.8) = 98, doubled to 196.
    rover->SetDistance(247);
    RunOut();
    EXPECT_EQ(GameplayController::State(), GameplayState::Finished);
    EXPECT_FALSE(rover->IsStopped());  // the rover coasts on: only a completion locks the wheels
    Step(8);
    EXPECT_EQ(result->LevelResult(), GameResult::LevelComplete);
    EXPECT_EQ(Credits(), 98 * 2);
}

TEST_F(GameplaySessionTest, RunningOutHalfWayPaysHalf) {
    Load();
    rover->SetDistance(125);
    RunOut();
    Step(8);
    EXPECT_EQ(result->LevelResult(), GameResult::OutOfBattery);
    // 125 of 250 units earn 50 of the 100 credits, doubled like any other reward.
    EXPECT_EQ(Credits(), 50 * 2);
}

TEST_F(GameplaySessionTest, TurboChargeKeepsTheRunAliveAfterTheBatteryIsEmpty) {
    Load();
    rover->SetMaxTurbo(4);
    rover->SetTurboLevel(2);
    // With 2 of 4 turbo left, an empty battery does not end the run; it ends when the turbo is
    // used up as well. RunOut() covers the opposite order.
    rover->SetBatteryLevel(0);
    EXPECT_EQ(GameplayController::State(), GameplayState::Play);
    rover->SetTurboLevel(0);
    EXPECT_EQ(GameplayController::State(), GameplayState::Finished);
}

TEST_F(GameplaySessionTest, AWreckAfterTheEndChangesNothing) {
    Load();
    rover->SetDistance(250);
    rover->OnRoverCrushed.Invoke();
    RunOut();
    Step(8);
    // The earlier wreck fell into the delay before the result; this one comes after the window is
    // shown. Neither may pay again or count a second completed session.
    rover->OnRoverCrushed.Invoke();
    Step(16);
    EXPECT_EQ(result->LevelResult(), GameResult::LevelComplete);
    EXPECT_EQ(Credits(), 200);  // shown and paid once
    EXPECT_EQ(AppStat::CompletedGameplaySessionsForLevel("level_1"), 1);
}

TEST_F(GameplaySessionTest, TheResultShowsTheRoversUncappedDistance) {
    Load();
    rover->SetDistance(262);
    Step(8);
    // The session caps the distance at the finish, so the reward stays at 200, while the window is
    // given the rover's own 262.
    EXPECT_EQ(session->CurrentDistance(), 250);
    EXPECT_EQ(result->EarnedCredits(), 200);
    Step(12);  // the window counts its figures up
    engine::Text* distance = result->gameObject().FindChild("Distance")->GetComponent<engine::Text>();
    EXPECT_EQ(distance->text, UIResultWindowController::DistanceLine(262));
}

TEST_F(GameplaySessionTest, PauseHoldsTheGameAndTheResultBack) {
    Load();
    std::vector<bool> heard;
    GameplayController::OnGamePaused().Subscribe([&](bool paused) { heard.push_back(paused); });
    rover->SetDistance(125);
    // The run ends here, but its result is still a second away, which is the moment when a forced
    // pause could do harm.
    RunOut();
    // A finished run does not pause: continuing it would let it end and pay a second time.
    session->PauseForce();
    EXPECT_EQ(GameplayController::State(), GameplayState::Finished);
    EXPECT_TRUE(heard.empty());
    Step(8);
    EXPECT_EQ(Credits(), 100);
}

TEST_F(GameplaySessionTest, PauseAndContinue) {
    Load();
    std::vector<bool> heard;
    // Subscribed after Load(), since a new session drops the listeners added before it.
    GameplayController::OnGamePaused().Subscribe([&](bool paused) { heard.push_back(paused); });
    session->Pause();
    EXPECT_EQ(GameplayController::State(), GameplayState::Paused);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    auto* window = FindInactive<UIPauseWindowController>("Windows/PauseWindow");
    EXPECT_TRUE(window->gameObject().activeSelf());
    session->Continue();
    EXPECT_EQ(GameplayController::State(), GameplayState::Play);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(GameplaySessionTest, ForceCompleteFromThePauseKeepsTheDistanceRatio) {
    Load();
    rover->SetDistance(100);
    session->Pause();
    // Ends the run as completed although only 100 of 250 units were driven. The pay still follows
    // the distance: 40 credits, doubled to 80.
    session->ForceComplete();
    EXPECT_EQ(engine::Time::timeScale(), 1);  // the finish delay runs on game time
    Step(8);
    EXPECT_EQ(result->LevelResult(), GameResult::LevelComplete);
    EXPECT_EQ(Credits(), 40 * 2);
}

TEST_F(GameplaySessionTest, TheTipFollowsTheUpsideDownReport) {
    Load();
    engine::GameObject* tip = engine::GameObject::Find("HUD")->FindChild("Tip");
    // The event is raised by hand, so the tip is tested without having to turn the rover over.
    rover->OnRoverUpsideDownChanged.Invoke(true);
    EXPECT_TRUE(tip->activeSelf());
    rover->OnRoverUpsideDownChanged.Invoke(false);
    EXPECT_FALSE(tip->activeSelf());
}

TEST_F(GameplaySessionTest, ASessionGoneBeforeItsResultLeavesNothingBehind) {
    Load();
    rover->SetDistance(250);
    // Destroyed while the finish delay is still running. The result window belongs to another root
    // object, so it can still be asked afterwards.
    engine::GameObject::Destroy(&session->gameObject());
    Step(16);  // the delayed decision must not reach the destroyed session
    EXPECT_FALSE(ResultShown());
    EXPECT_EQ(Credits(), 0);
}

TEST_F(GameplaySessionTest, ANewSessionDropsEarlierPauseListeners) {
    int calls = 0;
    // Added before the scene loads. The new session must clear it, or the pause below would raise
    // the count to 1.
    GameplayController::OnGamePaused().Subscribe([&](bool) { ++calls; });
    Load();
    session->Pause();
    EXPECT_EQ(calls, 0);
}

}  // namespace
