// The shared menu controls: scene-change buttons (a real tap starts the scene change, taps during a
// scene change are ignored), the base button's lock and order, the web address choice, the credit
// balance with its colour flash, the volume slider and the endless scroll.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "game/data/currency_info.h"
#include "game/menus/ui_goto_scene_button.h"
#include "game/menus/ui_goto_url_button.h"
#include "game/menus/ui_simple_button.h"
#include "game/shell/scene_loader.h"
#include "game/shell/sound_manager.h"
#include "tests/game/menus_test_support.h"

namespace {

class PlayButtonTest : public ::testing::Test {
protected:
    engine::World world;
    SceneLoader* loader = nullptr;

    void SetUp() override {
        engine::Input::Reset();
        // The loader comes with the boot scene and stays; the buttons' scene replaces it.
        world.Scenes().LoadSceneNow("shell_boot");
        loader = SceneLoader::Instance();
        world.Scenes().LoadSceneNow("menus_scene_buttons");
        Frame();
    }
    void Frame() {
        engine::Input::BeginFrame();
        world.Step(0.125f);
    }
    // Finger down on the element's centre in one frame, up in the next, as a player taps.
    void Tap(const char* path) {
        engine::GameObject* target = engine::GameObject::Find("Canvas")->FindChild(path);
        ASSERT_NE(target, nullptr);
        auto centre = engine::ElementScreenCenter(*target);
        ASSERT_TRUE(centre.has_value());
        engine::Input::BeginFrame();
        engine::Input::InjectTouch(7, engine::TouchPhase::Began, *centre);
        world.Step(0.125f);
        engine::Input::BeginFrame();
        engine::Input::InjectTouch(7, engine::TouchPhase::Ended, *centre);
        world.Step(0.125f);
    }
    UIGotoSceneButton* Button(const char* path) {
        return engine::GameObject::Find("Canvas")->FindChild(path)->GetComponent<UIGotoSceneButton>();
    }
};

TEST_F(PlayButtonTest, TapsDuringASceneChangeAreIgnored) {
    Tap("PlayLevel");
    ASSERT_TRUE(loader->InProgress());
    EXPECT_TRUE(Button("PlayLevel")->IsLocked());

    Tap("PlayMenu");  // would start a second load over the first
    EXPECT_FALSE(Button("PlayMenu")->IsLocked());

    bool sawLoadingScreen = false;
    for (int i = 0; i < 100 && loader->InProgress(); ++i) {
        Frame();
        sawLoadingScreen |= world.Scenes().ActiveScene()->name == "shell_loading";
    }
    EXPECT_TRUE(sawLoadingScreen);
    EXPECT_EQ(world.Scenes().ActiveScene()->name, "shell_level");
}

TEST_F(PlayButtonTest, WorksOnceTheLoaderIsIdleAndLocksAfterItsTap) {
    loader->LoadLevel("menus_scene_buttons", false);
    Tap("PlayMenu");
    EXPECT_FALSE(Button("PlayMenu")->IsLocked());
    for (int i = 0; i < 100 && loader->InProgress(); ++i) Frame();

    // The reloaded scene's buttons answer again.
    Tap("PlayMenu");
    EXPECT_TRUE(loader->InProgress());
    EXPECT_TRUE(Button("PlayMenu")->IsLocked());
    for (int i = 0; i < 100 && loader->InProgress(); ++i) Frame();
    EXPECT_EQ(world.Scenes().ActiveScene()->name, "shell_menu_b");
}

class ControlsTest : public menus_test::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        Open("menus_controls");
    }
    engine::Text* Balance() { return Get<engine::Text>("Canvas/Balance"); }
};

TEST_F(ControlsTest, ALockedButtonOrAnyTapDuringASceneChangeRaisesNothing) {
    auto* button = Get<UISimpleButton>("Canvas/Simple");
    int clicks = 0;
    button->OnClickEvent.Subscribe([&](const engine::PointerEventData&) { ++clicks; });
    Tap("Canvas/Simple");
    EXPECT_EQ(clicks, 1);
    button->Lock();
    Tap("Canvas/Simple");
    EXPECT_EQ(clicks, 1);
    button->Unlock();
    loader->LoadLevel("menus_controls", false);
    Tap("Canvas/Simple");
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, TheWebButtonOpensTheGeneralAddressWithoutAnAndroidOne) {
    EXPECT_EQ(Get<UIGotoUrlButton>("Canvas/Url")->TargetUrl(), "https://example.org/general");
}

TEST_F(ControlsTest, TheBalanceChangesAtOnceAndFlashesRedForASpendGreenForARewardNeverOnFirstShow) {
    const engine::Color resting{0.9f, 0.9f, 1, 1};
    EXPECT_EQ(Balance()->text, "0 CR");
    EXPECT_EQ(Balance()->color, resting);

    ProgressManager* progress = ProgressManager::Instance();
    progress->GiveCurrency("Credit", 700);
    EXPECT_EQ(Balance()->text, "700 CR");
    // Green at once; the routine's first step has eased it back by one frame's worth.
    EXPECT_GT(Balance()->color.g, 0.95f);
    EXPECT_LT(Balance()->color.r, 0.1f);
    Frame(40);  // a little over a second
    EXPECT_EQ(Balance()->color, resting);

    progress->TakeCurrency(CurrencyInfo("Credit"), 200);
    EXPECT_EQ(Balance()->text, "500 CR");
    EXPECT_GT(Balance()->color.r, 0.95f);
    EXPECT_LT(Balance()->color.g, 0.1f);
    Frame(40);

    // Another currency is none of its business.
    progress->GiveCurrency("Gem", 5);
    EXPECT_EQ(Balance()->color, resting);

    // Hidden, it misses changes; shown again it reads the balance afresh, without a flash.
    Find("Canvas/Balance")->SetActive(false);
    progress->GiveCurrency("Credit", 50);
    Find("Canvas/Balance")->SetActive(true);
    EXPECT_EQ(Balance()->text, "550 CR");
    EXPECT_EQ(Balance()->color, resting);
}

TEST_F(ControlsTest, TheVolumeSliderShowsTheStoredVolumeAndStoresChanges) {
    SoundManager::Instance()->SetMusicVolume(0.25f);
    Open("menus_controls");
    auto* slider = Get<engine::Slider>("Canvas/Music");
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    slider->SetValue(0.75f);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("MusicVolume", 0), 0.75f);
}

TEST_F(ControlsTest, TheEndlessScrollStartsAtTheTopAndBeginsAgainAfterTheBottom) {
    auto* scroll = Get<engine::ScrollRect>("Canvas/Roll");
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 0.25f * menus_test::kFrame, 1e-3f);
    float lowest = 1;
    bool restarted = false;
    for (int i = 0; i < 150; ++i) {
        const float before = scroll->verticalNormalizedPosition();
        Frame();
        lowest = std::min(lowest, scroll->verticalNormalizedPosition());
        restarted |= scroll->verticalNormalizedPosition() > before;
    }
    EXPECT_TRUE(restarted);
    EXPECT_LT(lowest, 0.05f);
}

}  // namespace
