// Screen facts and the developer tools: the frame-time line, the screenshot key, the cheats and the
// switch that keeps them all off until F10.
#include <gtest/gtest.h>

#include "data_test_support.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/data/cheats_executor.h"
#include "game/shell/developer_tools_switch.h"
#include "game/shell/frames_per_second.h"
#include "game/shell/screen_shot_maker.h"
#include "game/shell/screen_utility.h"
#include "game/shell/wide_screen_fitter.h"

using namespace data_test;

namespace {

class DebugToolsTest : public DataTest {
protected:
    void TearDown() override {
        engine::Input::Reset();
        engine::Screen::SetSize(1280, 720);
        engine::Screen::TakeScreenshotRequests();
        DataTest::TearDown();
    }
    template <class T>
    T* Make(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
};

TEST_F(DebugToolsTest, APhoneHeldUprightHasAnAspectOfPointFourFive) {
    engine::Screen::SetSize(1080, 2400);
    Make<ScreenUtility>("ScreenUtility");
    EXPECT_EQ(ScreenUtility::ScreenWidth(), 1080);
    EXPECT_NEAR(ScreenUtility::AspectRatio(), 0.45f, 1e-6f);
}

TEST_F(DebugToolsTest, AtASteadyFiftyFramesASecondTheLineSettlesAtTwentyMilliseconds) {
    auto* fps = Make<FramesPerSecond>("Fps");
    for (int i = 0; i < 300; ++i) world().Step(0.02f);
    EXPECT_EQ(FramesPerSecond::Line(fps->deltaTime), "20.0 ms (50 FPS)");
}

TEST_F(DebugToolsTest, HoldingPForTenSecondsTakesFourScreenshotsUnderNewNames) {
    Make<Tessarin::Utilities::ScreenShotMaker>("Shots");
    engine::Input::InjectKey(SDLK_p, true);
    std::vector<std::string> paths;
    for (int i = 0; i < 600; ++i) {  // 10 s at 60 frames a second
        world().Step(1.0f / 60);
        for (auto& p : engine::Screen::TakeScreenshotRequests()) paths.push_back(p);
    }
    ASSERT_EQ(paths.size(), 4u);
    std::set<std::string> names(paths.begin(), paths.end());
    EXPECT_EQ(names.size(), 4u);
    EXPECT_EQ(paths[0].rfind(engine::DataFolder::Path() + "/screen", 0), 0u);
    EXPECT_EQ(paths[0].substr(paths[0].size() - 4), ".png");
}

TEST_F(DebugToolsTest, TheToolsStayOffUntilFTen) {
    auto* object = engine::GameObject::Create("DeveloperTools");
    object->SetActive(false);
    auto* shots = object->AddComponent<Tessarin::Utilities::ScreenShotMaker>();
    auto* sw = object->AddComponent<DeveloperToolsSwitch>();
    nlohmann::json j = {{"_screenshots", "#tools"}};
    engine::LoadContext ctx;
    ctx.findObject = [object](const std::string&) { return object; };
    engine::FieldVisitor v(j, ctx);
    sw->Fields(v);
    for (auto& fix : ctx.fixups) fix();
    object->SetActive(true);

    engine::Input::InjectKey(SDLK_p, true);
    for (int i = 0; i < 10; ++i) world().Step(1.0f / 60);
    EXPECT_TRUE(engine::Screen::TakeScreenshotRequests().empty());
    EXPECT_FALSE(shots->enabled());

    engine::Input::InjectKey(SDLK_F10, true);
    world().Step(1.0f / 60);
    EXPECT_TRUE(sw->IsOn());
    world().Step(1.0f / 60);
    EXPECT_EQ(engine::Screen::TakeScreenshotRequests().size(), 1u);
}

TEST_F(DebugToolsTest, CheatsGiveCreditsAndCompleteTheLastLevelAsTheEndOfTheStory) {
    RoverSettings::Use(Rovers({Rover("scout")}));
    LevelSettings::Use(Levels({{"level_1", "scout"}, {"level_2", "scout"}}));
    auto* cheats = Make<CheatsExecutor>("Cheats");
    ProgressManager* pm = ProgressManager::Instance();
    cheats->GiveCurrency();
    EXPECT_EQ(pm->GetCurrencyBalance("Credit"), 10000);
    EXPECT_TRUE(cheats->Run("CompleteLevel"));
    EXPECT_EQ(pm->GetCurrentLevel()->Id, "level_2");
    EXPECT_EQ(pm->GetInt("Gameover", 0), 0);
    cheats->CompleteLevel();
    EXPECT_EQ(pm->GetInt("Gameover", 0), 1);
    EXPECT_FALSE(cheats->Run("Nothing"));
}

TEST_F(DebugToolsTest, AWideScreenInsetsTheElementFromBothSides) {
    engine::Screen::SetSize(2400, 1080);
    auto* object = engine::GameObject::Create("Bar");
    object->SetActive(false);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    auto* fitter = object->AddComponent<WideScreenFitter>();
    nlohmann::json j = {
        {"_targetAspectAndroid", 2.0}, {"_borderLeftAndroid", 80}, {"_borderRightAndroid", 60}};
    engine::LoadContext ctx;
    engine::FieldVisitor v(j, ctx);
    fitter->Fields(v);
    object->SetActive(true);
    // Left edge 80 in, right edge 60 in.
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, -140);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x - rect->sizeDelta().x * rect->pivot().x, 80);
}

}  // namespace
