// The "OptionsMenu" scene: the main menu's settings button opens it, its back button returns to the
// main menu, and dragging a volume slider changes the volume the game keeps in the preferences.
#include <gtest/gtest.h>

#include "engine/core/prefs.h"
#include "tests/game/menus_test_support.h"

namespace {

class OptionsMenuTest : public menus_test::MenuTest {};

TEST_F(OptionsMenuTest, SettingsButtonOpensTheOptionsAndBackReturnsToTheMainMenu) {
    Open("MainMenu");
    Frame(2);
    Tap("Canvas/SettingsButton");
    EXPECT_EQ(FollowLoad().scene, "OptionsMenu");
    Frame(2);
    Tap("Canvas/BackButton");
    EXPECT_EQ(FollowLoad().scene, "MainMenu");
}

TEST_F(OptionsMenuTest, DraggingASliderLeftLowersTheStoredVolume) {
    engine::Prefs::SetFloat("MusicVolume", 1.0f);
    engine::Prefs::SetFloat("SfxVolume", 1.0f);
    Open("OptionsMenu");
    Frame(2);
    Drag("Canvas/Volumes/Music/Slider", -2000, 6);
    EXPECT_LT(engine::Prefs::GetFloat("MusicVolume", 1.0f), 0.05f);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("SfxVolume", 0.0f), 1.0f);
    Drag("Canvas/Volumes/Sound/Slider", -2000, 6);
    EXPECT_LT(engine::Prefs::GetFloat("SfxVolume", 1.0f), 0.05f);
}

}  // namespace
