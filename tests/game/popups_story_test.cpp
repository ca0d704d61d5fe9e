// The prologue: screens in order behind a curtain that fades on the game clock, each moving on only
// once both its typed text (plus five seconds to read it) and its animation are done, the skip button
// only after a first full viewing, one way out to the level map, and the real "StoryScreen" scene
// played through headless.
#include <string>

#include "engine/core/prefs.h"
#include "engine/platform/screen.h"
#include "game/popups/end_game_credits_controller.h"
#include "game/popups/story_screen_controller.h"
#include "game/popups/story_screen_item_controller.h"
#include "game/shell/scene_loader.h"
#include "tests/game/popups_test_support.h"

namespace {

// Drives the story scenes frame by frame through one controller, which Load stores in `story` and
// the path helpers then search under, so Load must run before them. Tests let text and curtain
// advance with Wait and end the small scene's animations by hand, which separates the two
// conditions for moving on. Finishing the story stores the watched flag and starts a scene load,
// which the tests follow through SceneLoader. The last tests load the end credits directly and do
// not use `story`.
class StoryTest : public popups_test::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // The size must be set before a scene loads; 1280x720 is wider than 16:10, so tests get
        // the wide label unless they change it.
        engine::Screen::SetSize(1280, 720);
    }
    // The screen size is static state that outlives the fixture, so a test that changed it must
    // not pass it on to the next.
    void TearDown() override {
        engine::Screen::SetSize(1280, 720);
        PopupTest::TearDown();
    }
    StoryScreenController* Load(const char* scene = "popups_story") {
        world().Scenes().LoadSceneNow(scene);
        story = world().FindObjectOfType<StoryScreenController>();
        // The first frame runs here, so callers see a story that has already begun, with its
        // curtain still opening.
        Step();
        return story;
    }
    engine::GameObject* Object(const char* path) { return story->gameObject().FindChild(path); }
    bool Shown(const char* path) { return Object(path)->activeSelf(); }
    StoryScreenItemController* Item(const char* path) {
        return Object(path)->GetComponent<StoryScreenItemController>();
    }
    std::string Typed(const char* path) { return Item(path)->ResultTextLabel()->text; }

    StoryScreenController* story = nullptr;
};

// The limit is inclusive: 1920/1200 is exactly 1.6 and still narrow, 1024/768 is about 1.33, while
// 1920/1080 (1.78) and 2400/1080 (2.22) take the wide label.
TEST_F(StoryTest, TheNarrowLabelServesScreensUpTo16By10) {
    EXPECT_TRUE(StoryScreenItemController::UsesNarrowLabel(1920, 1200));
    EXPECT_TRUE(StoryScreenItemController::UsesNarrowLabel(1024, 768));
    EXPECT_FALSE(StoryScreenItemController::UsesNarrowLabel(1920, 1080));
    EXPECT_FALSE(StoryScreenItemController::UsesNarrowLabel(2400, 1080));

    engine::Screen::SetSize(1024, 768);
    Load();
    EXPECT_FALSE(Shown("One/Wide"));
    EXPECT_TRUE(Shown("One/Narrow"));
    EXPECT_EQ(Item("One")->ResultTextLabel(), Object("One/Narrow")->GetComponent<engine::Text>());
}

TEST_F(StoryTest, EachScreenWaitsForItsTextAndItsAnimation) {
    Load();
    EXPECT_TRUE(Shown("One"));
    EXPECT_FALSE(Shown("Two"));
    EXPECT_EQ(story->CurrentScreen(), 0);
    EXPECT_TRUE(story->CurtainShown());  // opening
    Wait(1);
    EXPECT_FALSE(story->CurtainShown());
    EXPECT_EQ(Typed("One"), "OK");

    Item("One")->FinishAnimation();  // the animation first: nothing until the text has been read
    // Four seconds have passed since the first frame, less than the five seconds of reading time
    // alone, so the finished animation must not close the curtain yet.
    Wait(3);
    EXPECT_FALSE(story->CurtainShown());
    Wait(2.5f);                          // two letters and five seconds after the first frame
    EXPECT_TRUE(story->CurtainShown());  // closing
    Wait(1);
    EXPECT_TRUE(Shown("Two"));
    EXPECT_FALSE(Shown("One"));
    EXPECT_EQ(story->CurrentScreen(), 1);
    Wait(1);
    EXPECT_FALSE(story->CurtainShown());

    // Ten seconds more than cover the text and its reading time, leaving the animation as the only
    // thing still awaited.
    Wait(10);  // the text first: nothing until the animation ends
    EXPECT_TRUE(Shown("Two"));
    EXPECT_FALSE(story->Finished());
    Item("Two")->FinishAnimation();
    // No frame is stepped in between: ending the last screen's animation finishes the story within
    // that call.
    EXPECT_TRUE(story->Finished());
    EXPECT_EQ(engine::Prefs::GetInt(StoryScreenController::kStoryWatchedKey), 1);
    EXPECT_TRUE(SceneLoader::Instance()->InProgress());
}

TEST_F(StoryTest, SkippingIsOfferedOnlyAfterAFirstFullViewing) {
    Load();
    EXPECT_FALSE(Shown("Skip"));
    Restart();
    // The flag is stored before Load, so the controller finds it when its scene starts.
    engine::Prefs::SetInt(StoryScreenController::kStoryWatchedKey, 1);
    Load();
    EXPECT_TRUE(Shown("Skip"));
}

TEST_F(StoryTest, SkipDuringAFadeLeavesOnce) {
    engine::Prefs::SetInt(StoryScreenController::kStoryWatchedKey, 1);
    Load();
    Wait(1);
    Item("One")->FinishAnimation();
    // Together with the second above this makes 6.5 seconds, the same moment at which the previous
    // test sees the curtain closing.
    Wait(5.5f);
    ASSERT_TRUE(story->CurtainShown());
    engine::Button* skip = Object("Skip")->GetComponent<engine::Button>();
    skip->onClick.Invoke();
    EXPECT_TRUE(story->Finished());
    // Another press and the end of the next screen ask again, and are refused: one request only.
    skip->onClick.Invoke();
    Item("Two")->FinishAnimation();
    SceneLoader* loader = SceneLoader::Instance();
    // The cap of 200 frames, 12.5 seconds, turns a load that never ends into a failed check
    // instead of a hang.
    for (int i = 0; i < 200 && loader->InProgress(); ++i) Step();
    EXPECT_EQ(world().Scenes().ActiveScene()->name, StoryScreenController::kNextScene);
}

TEST_F(StoryTest, NoScreensGoStraightToTheLevelMap) {
    world().Scenes().LoadSceneNow("popups_story");
    // The canvas is switched off before any frame is stepped, leaving the "Empty" object's
    // controller as the one under test.
    engine::GameObject::Find("Canvas")->SetActive(false);
    engine::GameObject* empty = nullptr;
    for (auto& o : world().Objects()) {
        if (o && o->name() == "Empty") empty = o.get();
    }
    ASSERT_NE(empty, nullptr);
    empty->SetActive(true);
    Step();
    EXPECT_TRUE(empty->GetComponent<StoryScreenController>()->Finished());
}

TEST_F(StoryTest, TheRealPrologueTellsFourScreensAndReachesTheEnd) {
    Load("StoryScreen");
    int lastScreen = 0;
    // At most 2000 frames of 0.05 s, or 100 seconds, for the whole prologue; no animation is ended
    // by hand here.
    for (int frame = 0; frame < 2000 && !story->Finished(); ++frame) {
        Step(1, 0.05f);
        lastScreen = std::max(lastScreen, story->CurrentScreen());
        // The maximum already includes this frame, so the check fails only if the index drops:
        // after screen 2, a return to 1 compares 1 with 2.
        EXPECT_GE(story->CurrentScreen(), lastScreen);
    }
    EXPECT_TRUE(story->Finished());
    EXPECT_EQ(lastScreen, 3);
    EXPECT_EQ(Typed("Screen4"), engine::Localization::Text("story.screen_4"));
}

TEST_F(StoryTest, TheEndCreditsRollUpOnTheRealClockAndLeaveForTheMainMenu) {
    world().Scenes().LoadSceneNow("EndGameCredits");
    auto* credits = world().FindObjectOfType<EndGameCreditsController>();
    ASSERT_NE(credits, nullptr);
    Step();
    // With the game clock stopped, any progress must come from real time; the fixture's TearDown
    // restores the scale.
    engine::Time::SetTimeScale(0);
    Wait(5);
    EXPECT_GT(credits->RollProgress(), 0.05f);
    EXPECT_LT(credits->RollProgress(), 0.5f);
    int frames = 0;
    for (; frames < 4000 && !credits->Finished(); ++frames) Step();
    EXPECT_TRUE(credits->Finished());
    EXPECT_FLOAT_EQ(credits->RollProgress(), 1);
    // Counts only the frames after the first five seconds: at 1/16 s each, more than 480 are
    // needed.
    EXPECT_GT(frames * popups_test::kFrame, 30.0f);  // long enough to read
    SceneLoader* loader = SceneLoader::Instance();
    for (int i = 0; i < 400 && loader->InProgress(); ++i) Step();
    EXPECT_EQ(world().Scenes().ActiveScene()->name, "MainMenu");
}

TEST_F(StoryTest, TheHomeButtonLeavesTheCreditsAtOnce) {
    world().Scenes().LoadSceneNow("EndGameCredits");
    auto* credits = world().FindObjectOfType<EndGameCreditsController>();
    Step();
    credits->gameObject().FindChild("HomeButton")->GetComponent<engine::Button>()->onClick.Invoke();
    // One frame into the roll, the click alone must finish the credits and start the load, with no
    // further step.
    EXPECT_TRUE(credits->Finished());
    EXPECT_TRUE(SceneLoader::Instance()->InProgress());
}

}  // namespace
