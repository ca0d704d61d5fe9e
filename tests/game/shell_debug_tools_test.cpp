// Screen facts and the developer tools: the frame-time line, the screenshot key, the cheats and the
// switch that keeps them all off until F10.
#include <gtest/gtest.h>

#include "data_test_support.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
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

struct WideCase {
    const char* name;
    int width, height;
    float anchorMin, anchorMax;  // horizontal anchors
    float left, right;           // where the element's edges end up, relative to its anchors
    engine::Rect safeArea{};     // empty: the whole window
    bool canvasKeepsToSafeArea = false;
};

class WideScreenFitting : public DebugToolsTest, public ::testing::WithParamInterface<WideCase> {
protected:
    void TearDown() override {
        engine::Screen::ResetSafeArea();
        DebugToolsTest::TearDown();
    }
};

// A bar across the screen, a corner button at each side and a centred title, 80 in from the left and
// 60 from the right from 2:1 on, on a canvas of one unit per pixel.
TEST_P(WideScreenFitting, InsetsTheElementFromBothSidesOnWideScreensAndPastTheSafeArea) {
    const WideCase& c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    if (c.safeArea.width > 0) engine::Screen::SetSafeArea(c.safeArea);
    auto* root = engine::GameObject::Create("Canvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    canvas->fitSafeArea = c.canvasKeepsToSafeArea;
    auto* object = engine::GameObject::Create("Element");
    object->SetActive(false);
    object->SetParent(root, false);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors({c.anchorMin, 0}, {c.anchorMax, 1});
    rect->SetPivot({0.5f, 0.5f});
    const bool stretched = c.anchorMin != c.anchorMax;
    rect->SetSizeDelta({stretched ? 0.0f : 100.0f, 0});
    rect->SetAnchoredPosition({c.anchorMin == 0 && !stretched ? 50.0f : c.anchorMin == 1 ? -50.0f : 0.0f, 0});
    auto* fitter = object->AddComponent<WideScreenFitter>();
    nlohmann::json j = {
        {"_targetAspectAndroid", 2.0}, {"_borderLeftAndroid", 80}, {"_borderRightAndroid", 60}};
    engine::LoadContext ctx;
    engine::FieldVisitor v(j, ctx);
    fitter->Fields(v);
    object->SetActive(true);
    const float width = rect->sizeDelta().x, x = rect->anchoredPosition().x;
    EXPECT_FLOAT_EQ(x - width * 0.5f, c.left);
    EXPECT_FLOAT_EQ(x + width * 0.5f, c.right);
}

INSTANTIATE_TEST_SUITE_P(
    Elements, WideScreenFitting,
    ::testing::Values(
        WideCase{"BarOnAWidePhone", 2400, 1080, 0, 1, 80, -60},
        WideCase{"BarExactlyAtTheShape", 2160, 1080, 0, 1, 80, -60},
        WideCase{"BarOnAWideScreen", 1920, 1080, 0, 1, 0, 0},
        WideCase{"LeftButtonOnAWidePhone", 2400, 1080, 0, 0, 80, 180},
        WideCase{"RightButtonOnAWidePhone", 2400, 1080, 1, 1, -160, -60},
        WideCase{"RightButtonOnATablet", 1024, 768, 1, 1, -100, 0},
        WideCase{"CentredTitleOnAWidePhone", 2400, 1080, 0.5f, 0.5f, -50, 50},
        // A notch of 120 pixels at the left of a wide phone: past the notch, more than the border.
        WideCase{"LeftButtonPastANotch", 2400, 1080, 0, 0, 120, 220, {120, 0, 2280, 1080}},
        // A notch on a screen too narrow for the borders still pushes the bar in on its side.
        WideCase{"BarPastANotchOnANarrowPhone", 1920, 1080, 0, 1, 0, -90, {0, 0, 1830, 1080}},
        // A canvas laid out inside the safe area already keeps clear of the notch.
        WideCase{"BarOnACanvasInsideTheSafeArea", 1920, 1080, 0, 1, 0, 0, {0, 0, 1830, 1080}, true},
        // Borders count from the window's edge: past a 120-pixel notch the 80 are met already.
        WideCase{"BarInsideTheSafeAreaOfAWidePhone", 2400, 1080, 0, 1, 0, -60, {120, 0, 2280, 1080}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
