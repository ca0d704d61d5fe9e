// The tutorial overlay from its real template: which steps a player sees, in which order, the
// show-once keys in the save file, the HUD's touches, and the layout by screen shape.
#include <gtest/gtest.h>

#include <memory>

#include "data_test_support.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/touch_receiver.h"
#include "game/data/gameplay_context.h"
#include "game/hud/ui_tutorial_controller.h"
#include "game/hud/ui_tutorial_spotlight.h"
#include "game/world/gameplay_session.h"
#include "tests/engine/render_test_surface.h"

using namespace data_test;

namespace {

// Listed in the order the steps are shown. The names must match children of the overlay template,
// because the results of FindChild are used without a null check.
const std::vector<std::string> kSteps = {"GasStep", "BrakeStep", "BatteryStep", "TiltStep", "TurboStep"};

// Runs the overlay template beside a bare HUD object, without a level scene or drawing. A test
// sets the save keys, the upgrades and the screen size first, then calls StartLevel, since the
// overlay's first frame already depends on them.
class TutorialTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // One rover and one level are enough: StartLevel takes index 0 of both lists.
        RoverSettings::Use(Rovers({Rover("scout")}));
        LevelSettings::Use(Levels({{"level_1", "scout"}}));
        engine::Screen::SetSize(1280, 720);
    }
    void TearDown() override {
        // The screen size is static and outlives the fixture, so a layout test's size is put back
        // before the next test.
        engine::Screen::SetSize(1280, 720);
        DataTest::TearDown();
    }
    // Buys the upgrade the way a player would, with credits given first. It has to run before
    // StartLevel, so that the rover has its turbo when the overlay starts.
    void GiveTurbo() {
        ProgressManager* pm = ProgressManager::Instance();
        pm->GiveCurrency("Credit", 1000);
        ASSERT_TRUE(pm->BuyUpgrade("scout", "turbo_1"));
    }
    // A level scene's HUD and the overlay, up to the overlay's first frame.
    void StartLevel() {
        GameplayContext::Init(&RoverSettings::Instance()->RoverInfos[0],
                              &LevelSettings::Instance()->LevelsInfo[0]);
        // An object with nothing but a touch receiver stands for the HUD; Run only needs to see
        // whether its touches are on.
        hud = engine::GameObject::Create("HUD")->AddComponent<engine::TouchReceiver>();
        overlay = engine::Resources::Instantiate("Objects/Hud/Tutorial");
        ASSERT_NE(overlay, nullptr);
        world().Step(1.0f / 60);
    }
    // The step on screen, "gone" when the overlay has removed itself.
    std::string Showing() {
        // The world is asked by name first, because the overlay pointer is no longer valid once
        // the overlay has removed itself.
        if (!world().FindObject("Tutorial")) return "gone";
        std::string shown;
        for (const auto& name : kSteps) {
            // Names are joined rather than stopping at the first, so two steps on screen together
            // would read "GasStep+BrakeStep" and fail the comparison.
            if (overlay->FindChild(name)->activeSelf()) shown += (shown.empty() ? "" : "+") + name;
        }
        return shown.empty() ? "nothing" : shown;
    }
    // Calls NextStep directly instead of sending a touch, then steps a frame so the change can be
    // seen.
    void Tap() {
        overlay->GetComponent<UITutorialController>()->NextStep();
        world().Step(1.0f / 60);
    }
    // Everything the player sees from the first frame, tapping until the overlay is gone.
    std::vector<std::string> Run() {
        std::vector<std::string> seen;
        // The limit keeps a stuck overlay from hanging the test. The longest expected run is five
        // steps and "gone", six entries; an overlay that never leaves gives ten entries without
        // "gone".
        for (int taps = 0; taps < 10; ++taps) {
            std::string now = Showing();
            seen.push_back(now);
            // Leaves before the HUD check below, which holds only while a step is showing; after
            // the loop the HUD must take touches again.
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

// The first three flags describe the player before the level starts, and the last field is the
// full list that Run must return, ending in "gone".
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
    // The keys are written before StartLevel, as if an earlier level had saved them.
    if (c.mainStepsSeen) ProgressManager::Instance()->SetInt("TutorialFirstStart", 1);
    if (c.turboStepSeen) ProgressManager::Instance()->SetInt("TutorialTurboStep", 1);
    if (c.roverHasTurbo) GiveTurbo();
    StartLevel();
    EXPECT_EQ(Run(), c.seen);
    EXPECT_EQ(Key("TutorialFirstStart"), 1);
    // The turbo key is set only if it was set before or the rover has a turbo. In
    // FirstLevelWithoutTurbo it stays 0, so the turbo step is still due when the player buys one.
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

// The main steps are remembered as a group: quitting at the second of them is enough to keep all
// four from coming back. The turbo step has its own key, which is not even written while the rover
// has no turbo.
TEST_F(TutorialTest, AQuitDuringTheStepsStillCountsThemAsSeenAndALaterTurboRoverGetsItsStep) {
    StartLevel();
    Tap();                          // the brake step
    world().SendApplicationQuit();  // the app is closed here
    EXPECT_NE(ReadFile("/sg.dat").find("\"TutorialFirstStart\":1"), std::string::npos);
    EXPECT_EQ(ReadFile("/sg.dat").find("TutorialTurboStep"), std::string::npos);

    Restart();  // a new start of the app with the saved file
    // The rovers and levels are set again after the restart, and before GiveTurbo, which buys from
    // them.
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

// Checks that exactly one of the template's two layouts is active for each screen size.
class TutorialLayout : public TutorialTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(TutorialLayout, PicksTheLayoutByTheScreenShape) {
    // Set before the overlay exists, so that its first frame already sees this shape.
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    StartLevel();
    // The shape is width divided by height: 1280x720 gives 1.78 and is wide, 1280x800 gives 1.6
    // and is narrow, and the upright 1080x2400 gives 0.45.
    EXPECT_EQ(overlay->FindChild("Wide")->activeSelf(), GetParam().wide);
    EXPECT_EQ(overlay->FindChild("Narrow")->activeSelf(), !GetParam().wide);
}

// The template's border is 1.7: a screen exactly that shape is wide; 16:10 and 4:3 are narrow.
INSTANTIATE_TEST_SUITE_P(Screens, TutorialLayout,
                         ::testing::Values(LayoutCase{1700, 1000, true}, LayoutCase{2400, 1080, true},
                                           LayoutCase{1280, 720, true}, LayoutCase{1280, 800, false},
                                           LayoutCase{1024, 768, false}, LayoutCase{1080, 2400, false}));

// The overlay in the first level's own scene, with its HUD, drawn as the player sees it.
class TutorialInTheLevel : public DataTest {
protected:
    void Load(int width, int height) {
        // The old renderer was built on the old surface, so it has to go before that surface is
        // replaced; the other way round it would be left holding a freed one.
        renderer.reset();
        surface = std::make_unique<TestSurface>(width, height);
        renderer = std::make_unique<engine::Renderer>(surface->sdl);
        world().Scenes().LoadSceneNow("Level_Desert");
        world().Step(1.0f / 60);
        overlay = world().FindObject("Tutorial");
        ASSERT_NE(overlay, nullptr);
    }
    // Steps the world before drawing, so changes made by a test since the last frame are in the
    // picture and in the rectangles it reads.
    void Draw() {
        world().Step(1.0f / 60);
        renderer->Draw(world());
    }
    // The sum of the three colour channels, from 0 to 765; alpha is left out.
    static int Brightness(SDL_Color c) { return c.r + c.g + c.b; }
    engine::Rect ScreenRectOf(engine::GameObject* o) {
        return o->GetComponent<engine::RectTransform>()->ScreenRect();
    }
    // Strict comparisons: rectangles that merely share an edge do not overlap. With x from 0 to 10
    // and from 10 to 20, 10 < 10 fails and the answer is false.
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    // Declared before the renderer, so it is destroyed after it, which keeps the same order as the
    // reset in Load.
    std::unique_ptr<TestSurface> surface;
    std::unique_ptr<engine::Renderer> renderer;
    engine::GameObject* overlay = nullptr;
};

TEST_F(TutorialInTheLevel, EveryStepsPanelKeepsClearOfTheGaugesOnNarrowAndWideScreens) {
    const char* gauges[] = {"BatteryGauge", "TurboGauge", "EnergyLight", "TurboLight",
                            "Ammo",         "TripBar",    "Tachometer",  "PauseButton"};
    // The shapes run from 1.33 to 2.37, on both sides of the 1.7 border, so both layouts are
    // measured.
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{1280, 800}, std::pair{1280, 720},
                        std::pair{2400, 1080}, std::pair{2560, 1080}}) {
        Restart();  // a first start at each size
        // The pass before went through the steps and may have saved them as seen. The file is
        // removed after the restart and before the load, or the next size would show no steps.
        std::filesystem::remove(PathOf("/sg.dat"));
        Load(w, h);
        auto* tutorial = overlay->GetComponent<UITutorialController>();
        engine::GameObject* hud = world().FindObject("HUD");
        // Four steps, not five: no turbo is bought here, so the turbo step does not come.
        for (int step = 0; step < 4; ++step) {
            Draw();
            engine::GameObject* shown = nullptr;
            for (const auto& name : kSteps) {
                if (overlay->FindChild(name)->activeSelf()) shown = overlay->FindChild(name);
            }
            ASSERT_NE(shown, nullptr) << w << "x" << h << " step " << step;
            std::vector<engine::GameObject*> panels = {shown->FindChild("Caption"),
                                                       overlay->FindChild("TapHint")};
            for (const char* layout : {"Wide/Backing", "Narrow/Backing"}) {
                engine::GameObject* backing = overlay->FindChild(layout);
                // Only the backing of the layout in use counts; the other one is hidden and may
                // lie across a gauge.
                if (backing->activeInHierarchy()) panels.push_back(backing);
            }
            for (engine::GameObject* panel : panels) {
                for (const char* gauge : gauges) {
                    EXPECT_FALSE(Overlap(ScreenRectOf(panel),
                                         ScreenRectOf(hud->FindChild(std::string("Frame/") + gauge))))
                        << w << "x" << h << ": " << panel->Path() << " covers " << gauge;
                }
            }
            tutorial->NextStep();
        }
    }
}

TEST_F(TutorialInTheLevel, AStepDarkensTheScreenButLeavesItsControlLit) {
    Load(1280, 720);
    Draw();  // the gas step
    engine::Rect pedal = ScreenRectOf(world().FindObject("HUD")->FindChild("Frame/GasPedal"));
    // The pedal's lower left, clear of the hand that points at its middle; and the sky.
    const int px = int(pedal.x + pedal.width * 0.2f), py = int(pedal.y + pedal.height * 0.85f);
    const int sx = 100, sy = 300;
    // The same two pixels are read with the step showing and again after Hide, so the test
    // compares pictures and needs no fixed colours.
    const SDL_Color pedalLit = surface->Pixel(px, py), skyDim = surface->Pixel(sx, sy);

    overlay->GetComponent<UITutorialController>()->Hide();
    Draw();
    const SDL_Color pedalPlain = surface->Pixel(px, py), skyPlain = surface->Pixel(sx, sy);
    // The sky must lose at least about 45 percent: a plain brightness of 600 has to fall below
    // 330.
    EXPECT_LT(Brightness(skyDim), Brightness(skyPlain) * 55 / 100) << "the sky is not darkened";
    // A small difference is allowed, since Draw also moves the world on by a frame between the two
    // pictures.
    EXPECT_NEAR(Brightness(pedalLit), Brightness(pedalPlain), 12) << "the gas pedal is darkened too";
}

TEST_F(TutorialInTheLevel, TheWindowGoesWithItsControlAndOpensWhereANewOneTakesItsPlace) {
    Load(1280, 720);
    auto* spotlight = overlay->FindChild("GasStep")->GetComponent<UITutorialSpotlight>();
    ASSERT_NE(spotlight, nullptr);
    engine::GameObject* frame = world().FindObject("HUD")->FindChild("Frame");
    // A point is dark when one of the spotlight's bands covers it; the window is whatever the
    // bands leave free. Left and top edges belong to a band, right and bottom edges do not, so a
    // point on the border of two adjoining bands is counted in one.
    auto dark = [&](engine::Vec2 p) {
        for (const engine::Rect& b : spotlight->ScreenBands()) {
            if (p.x >= b.x && p.x < b.x + b.width && p.y >= b.y && p.y < b.y + b.height) return true;
        }
        return false;
    };
    auto centre = [](const engine::Rect& r) { return engine::Vec2{r.x + r.width / 2, r.y + r.height / 2}; };
    Draw();
    // Kept as a point, not read from the object later, because the pedal is destroyed below and
    // its old place is still checked twice.
    const engine::Vec2 pedal = centre(ScreenRectOf(frame->FindChild("GasPedal")));
    ASSERT_FALSE(dark(pedal));

    engine::GameObject::Destroy(frame->FindChild("GasPedal"));
    Draw();
    EXPECT_TRUE(dark(pedal)) << "a window is left where the destroyed pedal was";

    // The new object has nothing from the old pedal but its name and its parent, and the spotlight
    // has to pick it up from those.
    engine::GameObject* again = engine::GameObject::Create("GasPedal");
    again->SetParent(frame, false);
    auto* rect = again->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({120, 120});
    Draw();
    const engine::Vec2 moved = centre(ScreenRectOf(again));
    EXPECT_FALSE(dark(moved)) << "the new pedal is not lit";
    EXPECT_TRUE(dark(pedal));

    // Moved, then grown, with nothing else in the world changing: the window follows each time.
    rect->SetAnchoredPosition({-200, 0});
    Draw();
    EXPECT_FALSE(dark(centre(ScreenRectOf(again)))) << "the window stayed behind the moved pedal";
    // The move of 200 is larger than half the 120 width, so the old centre lies outside the new
    // rectangle. It turning dark shows that the window moved and did not just stretch.
    EXPECT_TRUE(dark(moved));
    rect->SetSizeDelta({400, 120});
    Draw();
    const engine::Rect grown = ScreenRectOf(again);
    // A point near the right end is tested because the centre would prove nothing: a window still
    // 120 wide could cover it.
    EXPECT_FALSE(dark({grown.x + grown.width - 10, grown.y + grown.height / 2}))
        << "the window kept its size";
}

// The state is set directly, without a finished run, and a single frame must be enough to remove
// the overlay and give the HUD its touches back.
TEST_F(TutorialInTheLevel, ARunThatEndsDuringAStepTakesTheOverlayAwayForTheResultWindow) {
    Load(1280, 720);
    ASSERT_TRUE(overlay->FindChild("GasStep")->activeSelf());
    GameplaySession::Current().SetState(GameplayState::Finished);
    world().Step(1.0f / 60);
    EXPECT_EQ(world().FindObject("Tutorial"), nullptr);
    EXPECT_TRUE(world().FindObject("HUD")->GetComponent<engine::TouchReceiver>()->enabled());
}

TEST_F(TutorialInTheLevel, EnterAndThePadsAGoOnAsATapDoesWhileTheArrowsDrive) {
    Load(1280, 720);
    ASSERT_TRUE(overlay->FindChild("GasStep")->activeSelf());
    // One full press: down for a frame, then up for a frame. BeginFrame comes before each
    // injection so that the press and the release fall into separate input frames, and the next
    // call starts with the key released.
    auto press = [&](auto inject) {
        engine::Input::BeginFrame();
        inject(true);
        world().Step(1.0f / 60);
        engine::Input::BeginFrame();
        inject(false);
        world().Step(1.0f / 60);
    };
    auto* tutorial = overlay->GetComponent<UITutorialController>();
    // Later indexes are compared with this one, so the test does not depend on the number the gas
    // step has.
    const int before = tutorial->CurrentStepIndex();
    press([](bool down) { engine::Input::InjectKey(SDL_SCANCODE_RIGHT, down); });
    EXPECT_EQ(tutorial->CurrentStepIndex(), before) << "the gas key drives, it does not go on";
    press([](bool down) { engine::Input::InjectKey(SDL_SCANCODE_RETURN, down); });
    EXPECT_EQ(tutorial->CurrentStepIndex(), before + 1);
    EXPECT_FALSE(overlay->FindChild("GasStep")->activeSelf());
    press([](bool down) { engine::Input::InjectButton(SDL_CONTROLLER_BUTTON_A, down); });
    EXPECT_EQ(tutorial->CurrentStepIndex(), before + 2);
}

}  // namespace
