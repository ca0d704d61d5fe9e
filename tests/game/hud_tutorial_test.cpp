// The tutorial overlay from its real template: which steps a player sees, in which order, the
// show-once keys in the save file, the HUD's touches, and the layout by screen shape.
#include <gtest/gtest.h>

#include "data_test_support.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/platform/screen.h"
#include "engine/ui/touch_receiver.h"
#include "game/data/gameplay_context.h"
#include "game/hud/ui_tutorial_controller.h"

using namespace data_test;

namespace {

const std::vector<std::string> kSteps = {"GasStep", "BrakeStep", "BatteryStep", "TiltStep", "TurboStep"};

class TutorialTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        RoverSettings::Use(Rovers({Rover("scout")}));
        LevelSettings::Use(Levels({{"level_1", "scout"}}));
        engine::Screen::SetSize(1280, 720);
    }
    void TearDown() override {
        engine::Screen::SetSize(1280, 720);
        DataTest::TearDown();
    }
    void GiveTurbo() {
        ProgressManager* pm = ProgressManager::Instance();
        pm->GiveCurrency("Credit", 1000);
        ASSERT_TRUE(pm->BuyUpgrade("scout", "turbo_1"));
    }
    // A level scene's HUD and the overlay, up to the overlay's first frame.
    void StartLevel() {
        GameplayContext::Init(&RoverSettings::Instance()->RoverInfos[0],
                              &LevelSettings::Instance()->LevelsInfo[0]);
        hud = engine::GameObject::Create("HUD")->AddComponent<engine::TouchReceiver>();
        overlay = engine::Resources::Instantiate("Objects/Hud/Tutorial");
        ASSERT_NE(overlay, nullptr);
        world().Step(1.0f / 60);
    }
    // The step on screen, "gone" when the overlay has removed itself.
    std::string Showing() {
        if (!world().FindObject("Tutorial")) return "gone";
        std::string shown;
        for (const auto& name : kSteps) {
            if (overlay->FindChild(name)->activeSelf()) shown += (shown.empty() ? "" : "+") + name;
        }
        return shown.empty() ? "nothing" : shown;
    }
    void Tap() {
        overlay->GetComponent<UITutorialController>()->NextStep();
        world().Step(1.0f / 60);
    }
    // Everything the player sees from the first frame, tapping until the overlay is gone.
    std::vector<std::string> Run() {
        std::vector<std::string> seen;
        for (int taps = 0; taps < 10; ++taps) {
            std::string now = Showing();
            seen.push_back(now);
            if (now == "gone") break;
            EXPECT_FALSE(hud->enabled()) << "the HUD took touches under " << now;
            Tap();
        }
        EXPECT_TRUE(hud->enabled());
        return seen;
    }
    int Key(const char* key) { return ProgressManager::Instance()->GetInt(key, 0); }

    engine::TouchReceiver* hud = nullptr;
    engine::GameObject* overlay = nullptr;
};

struct Case {
    const char* name;
    bool mainStepsSeen;
    bool turboStepSeen;
    bool roverHasTurbo;
    std::vector<std::string> seen;
};

class TutorialSequence : public TutorialTest, public ::testing::WithParamInterface<Case> {};

TEST_P(TutorialSequence, ShowsEachPartOnceAndRemembersIt) {
    const Case& c = GetParam();
    if (c.mainStepsSeen) ProgressManager::Instance()->SetInt("TutorialFirstStart", 1);
    if (c.turboStepSeen) ProgressManager::Instance()->SetInt("TutorialTurboStep", 1);
    if (c.roverHasTurbo) GiveTurbo();
    StartLevel();
    EXPECT_EQ(Run(), c.seen);
    EXPECT_EQ(Key("TutorialFirstStart"), 1);
    EXPECT_EQ(Key("TutorialTurboStep"), (c.turboStepSeen || c.roverHasTurbo) ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Players, TutorialSequence,
    ::testing::Values(Case{"FirstLevelWithoutTurbo",
                           false,
                           false,
                           false,
                           {"GasStep", "BrakeStep", "BatteryStep", "TiltStep", "gone"}},
                      Case{"FirstLevelWithTurbo",
                           false,
                           false,
                           true,
                           {"GasStep", "BrakeStep", "BatteryStep", "TiltStep", "TurboStep", "gone"}},
                      Case{"LaterLevelFirstTurbo", true, false, true, {"TurboStep", "gone"}},
                      Case{"LaterLevelTurboSeen", true, true, true, {"gone"}},
                      Case{"LaterLevelNoTurbo", true, false, false, {"gone"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialTest, AQuitDuringTheStepsStillCountsThemAsSeenAndALaterTurboRoverGetsItsStep) {
    StartLevel();
    Tap();                          // the brake step
    world().SendApplicationQuit();  // the app is closed here
    EXPECT_NE(ReadFile("/sg.dat").find("\"TutorialFirstStart\":1"), std::string::npos);
    EXPECT_EQ(ReadFile("/sg.dat").find("TutorialTurboStep"), std::string::npos);

    Restart();  // a new start of the app with the saved file
    RoverSettings::Use(Rovers({Rover("scout")}));
    LevelSettings::Use(Levels({{"level_1", "scout"}}));
    GiveTurbo();
    StartLevel();
    EXPECT_EQ(Run(), (std::vector<std::string>{"TurboStep", "gone"}));
}

struct LayoutCase {
    int width, height;
    bool wide;
};

class TutorialLayout : public TutorialTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(TutorialLayout, PicksTheLayoutByTheScreenShape) {
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    StartLevel();
    EXPECT_EQ(overlay->FindChild("Wide")->activeSelf(), GetParam().wide);
    EXPECT_EQ(overlay->FindChild("Narrow")->activeSelf(), !GetParam().wide);
}

// The template's border is 1.5: a screen exactly that shape is wide.
INSTANTIATE_TEST_SUITE_P(Screens, TutorialLayout,
                         ::testing::Values(LayoutCase{1500, 1000, true}, LayoutCase{2400, 1080, true},
                                           LayoutCase{1024, 768, false}, LayoutCase{1080, 2400, false}));

}  // namespace
