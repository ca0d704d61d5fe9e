// The level map on the game's own "LevelsMenu" scene and level catalog: it opens centred on the current
// level, shows every level's state, snaps a fling onto the item nearest the centre, and opens the
// hangar only from the centred current level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_navigation.h"
#include "game/data/gameplay_context.h"
#include "game/data/level_info.h"
#include "game/data/level_records.h"
#include "game/data/level_settings.h"
#include "game/menus/ui_goto_garage_button.h"
#include "game/menus/ui_level_info_view.h"
#include "game/menus/ui_level_scroll_controller.h"
#include "game/menus/ui_level_view.h"
#include "game/shell/string_extensions.h"
#include "tests/game/menus_test_support.h"

namespace {

class LevelMapTest : public menus_test::MenuTest {
protected:
    UILevelScrollController* map = nullptr;
    engine::ScrollRect* scroll = nullptr;

    void OpenMap() {
        Open("LevelsMenu");
        map = Get<UILevelScrollController>("Canvas/Strip");
        scroll = Get<engine::ScrollRect>("Canvas/Strip");
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->Items().size(), LevelSettings::Instance()->LevelsInfo.size());
    }
    UILevelView* Item(size_t i) { return map->Items()[i].Get(); }
    float Step() const { return 1.0f / static_cast<float>(map->Items().size() - 1); }
    bool Shown(const std::string& path) {
        engine::GameObject* object = Find(path);
        return object && object->activeInHierarchy();
    }
    const std::string& SelectedLevelId() { return GameplayContext::Instance()->SelectedLevel()->Id; }
    size_t IndexOfFocused() {
        for (size_t i = 0; i < map->Items().size(); ++i) {
            if (Item(i) == map->FocusedItem()) return i;
        }
        return map->Items().size();
    }
    // Frames until the strip is at rest (a snap ends within a few dozen frames).
    void Settle() {
        for (int i = 0; i < 200 && !map->FocusedItem(); ++i) Frame();
        ASSERT_NE(map->FocusedItem(), nullptr);
    }
};

TEST_F(LevelMapTest, ANewPlayerSeesTheFirstLevelCentredWithPlayAndEveryOtherLevelLocked) {
    OpenMap();
    EXPECT_EQ(map->FocusedItem(), Item(0));
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-4f);
    EXPECT_EQ(SelectedLevelId(), "level_1");

    EXPECT_TRUE(Shown("Canvas/PlayButton"));
    EXPECT_EQ(Get<engine::Text>("Canvas/PlayButton/Label")->text,
              StringExtensions::Localize("MenuPlayButton"));
    EXPECT_FALSE(Shown("Canvas/ClosedTip"));
    EXPECT_EQ(Get<engine::Text>("Canvas/InfoTip/Gravity")->text, "g = 9.81");

    EXPECT_EQ(Item(0)->State(), LevelState::Opened);
    EXPECT_FALSE(Item(0)->gameObject().FindChild("Locker")->activeSelf());
    EXPECT_TRUE(Item(0)->gameObject().FindChild("Title")->activeSelf());
    for (size_t i = 1; i < map->Items().size(); ++i) {
        EXPECT_EQ(Item(i)->State(), LevelState::Closed) << i;
        EXPECT_TRUE(Item(i)->gameObject().FindChild("Locker")->activeSelf()) << i;
        EXPECT_FALSE(Item(i)->gameObject().FindChild("Title")->activeSelf()) << i;
    }
}

TEST_F(LevelMapTest, EachStateTintsTheItemAndChoosesPlayButtonOrTip) {
    PlayUpTo("level_3");
    OpenMap();
    // The map opens on the current level, the third.
    EXPECT_EQ(map->FocusedItem(), Item(2));
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 2 * Step(), 1e-4f);

    struct Case {
        size_t item;
        LevelState state;
        bool play, closedTip, completedTip, infoTip, locker, title;
    };
    const Case cases[] = {
        {0, LevelState::Completed, false, false, true, true, false, true},
        {2, LevelState::Opened, true, false, false, true, false, true},
        {5, LevelState::Closed, false, true, false, false, true, false},
    };
    for (const Case& c : cases) {
        UILevelView* item = Item(c.item);
        EXPECT_EQ(item->State(), c.state) << c.item;
        EXPECT_EQ(item->gameObject().FindChild("Locker")->activeSelf(), c.locker) << c.item;
        EXPECT_EQ(item->gameObject().FindChild("Title")->activeSelf(), c.title) << c.item;
        // Centre it and let the play button and the tips follow.
        TapObject(&item->gameObject());
        Settle();
        EXPECT_EQ(map->FocusedItem(), item);
        EXPECT_EQ(Shown("Canvas/PlayButton"), c.play) << c.item;
        EXPECT_EQ(Shown("Canvas/ClosedTip"), c.closedTip) << c.item;
        EXPECT_EQ(Shown("Canvas/CompletedTip"), c.completedTip) << c.item;
        EXPECT_EQ(Shown("Canvas/InfoTip"), c.infoTip) << c.item;
    }
    const engine::Color white{1, 1, 1, 1};
    EXPECT_EQ(Item(2)->gameObject().FindChild("Picture")->GetComponent<engine::Image>()->color, white);
    EXPECT_NE(Item(0)->gameObject().FindChild("Picture")->GetComponent<engine::Image>()->color, white);
    EXPECT_NE(Item(5)->gameObject().FindChild("Picture")->GetComponent<engine::Image>()->color, white);
    EXPECT_EQ(Item(0)->GetComponent<engine::Image>()->sprite, "art/ui/level_card_done.svg");
    EXPECT_EQ(Item(2)->GetComponent<engine::Image>()->sprite, "art/ui/level_card.svg");
}

TEST_F(LevelMapTest, UnknownStateKeepsTheCompletedTipAsItWas) {
    OpenMap();
    auto* button = Get<UIGotoGarageButton>("Canvas/PlayButton");
    button->SetLockState(LevelState::Completed);
    button->SetLockState(LevelState::Unknown);
    EXPECT_FALSE(button->gameObject().activeSelf());
    EXPECT_TRUE(Shown("Canvas/ClosedTip"));
    EXPECT_TRUE(Shown("Canvas/CompletedTip"));
}

TEST_F(LevelMapTest, AFlingSnapsOntoTheItemNearestTheCentreAndSelectsItWhateverItsState) {
    OpenMap();
    Drag("Canvas/Strip", -700, 6);
    // Let go while still moving: the strip coasts, and nothing is focused until it rests.
    EXPECT_TRUE(map->IsScrolling());
    EXPECT_EQ(map->FocusedItem(), nullptr);
    Settle();
    UILevelView* focused = map->FocusedItem();
    const size_t index = static_cast<size_t>(std::lround(scroll->horizontalNormalizedPosition() / Step()));
    EXPECT_GT(index, 0u);
    EXPECT_EQ(focused, Item(index));
    // It eases to within 0.0001 of the item's own position.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), static_cast<float>(index) * Step(), 1e-4f);
    EXPECT_EQ(SelectedLevelId(), focused->GetLevelInfo()->Id);
    EXPECT_EQ(focused->State(), LevelState::Closed);
}

TEST_F(LevelMapTest, ADragLetGoWithoutAFlingStillSnaps) {
    OpenMap();
    Drag("Canvas/Strip", -200, 4, /*holdBeforeLift=*/true);
    Settle();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), static_cast<float>(IndexOfFocused()) * Step(), 1e-4f);
}

TEST_F(LevelMapTest, ClosestItemRoundsThePositionHalvesToEven) {
    OpenMap();
    map->OnBeginDrag();  // moving: the closest item is worked out from the position
    const struct {
        float position;
        size_t item;
    } cases[] = {{0.0f, 0}, {0.49f * Step(), 0}, {1.5f * Step(), 2}, {2.5f * Step(), 2}, {1.2f, 7}};
    for (const auto& c : cases) {
        scroll->SetHorizontalNormalizedPosition(c.position);
        EXPECT_EQ(map->ClosestItem(), Item(c.item)) << c.position;
    }
    map->OnEndDrag();
}

TEST_F(LevelMapTest, TapsCentreASideItemOpenTheHangarFromTheCurrentLevelOnlyAndWaitWhileCoasting) {
    PlayUpTo("level_2");
    OpenMap();
    ASSERT_EQ(map->FocusedItem(), Item(1));

    // A tap on a completed side item centres it; tapping it again does nothing.
    TapObject(&Item(0)->gameObject());
    EXPECT_EQ(map->FocusedItem(), nullptr);  // snapping
    Settle();
    EXPECT_EQ(map->FocusedItem(), Item(0));
    TapObject(&Item(0)->gameObject());
    EXPECT_FALSE(loader->InProgress());

    // While the strip coasts the play button has no focused item to act on.
    TapObject(&Item(1)->gameObject());
    Settle();
    Drag("Canvas/Strip", 300, 3);
    ASSERT_EQ(map->FocusedItem(), nullptr);
    if (Shown("Canvas/PlayButton")) Tap("Canvas/PlayButton");
    EXPECT_FALSE(loader->InProgress());
    Settle();

    // The centred current level opens the hangar, without the loading screen.
    TapObject(&Item(1)->gameObject());
    Settle();
    ASSERT_EQ(map->FocusedItem(), Item(1));
    Tap("Canvas/PlayButton");
    ASSERT_TRUE(loader->InProgress());
    const menus_test::SceneChange change = FollowLoad();
    EXPECT_EQ(change.scene, "HangarMenu");
    EXPECT_FALSE(change.withLoader);
    EXPECT_EQ(SelectedLevelId(), "level_2");
}

// A pad player walks the whole strip: each card the d-pad selects slides to the centre (the cards
// off screen cannot be selected until they come into reach), and A on the centred current level opens
// the hangar while A on a locked one stays.
TEST_F(LevelMapTest, TheDpadWalksTheStripCentringEachCardAndAOpensTheHangarFromTheCurrentLevel) {
    PlayUpTo("level_2");
    OpenMap();
    Settle();
    auto pad = [&](SDL_GameControllerButton b) {
        // Down and up in two frames of their own, as a thumb does: the frame's start keeps the press.
        engine::Input::BeginFrame();
        engine::Input::InjectButton(b, true);
        world().Step(menus_test::kFrame);
        engine::Input::BeginFrame();
        engine::Input::InjectButton(b, false);
        world().Step(menus_test::kFrame);
    };
    auto selectedItem = [&]() -> UILevelView* {
        engine::Button* b = engine::UiNavigation::Of(world()).selected();
        return b ? b->gameObject().GetComponent<UILevelView>() : nullptr;
    };
    // Down from the top row lands on the strip; then right, card after card, to the last.
    for (int i = 0; i < 4 && !selectedItem(); ++i) pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_NE(selectedItem(), nullptr) << "the d-pad reaches the cards";
    Settle();
    const size_t n = map->Items().size();
    size_t last = IndexOfFocused();
    EXPECT_EQ(Item(last), selectedItem()) << "the selected card is the centred one";
    for (size_t step = 0; step < n + 2; ++step) {
        pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        Settle();
        const size_t now = IndexOfFocused();
        EXPECT_EQ(Item(now), selectedItem());
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), static_cast<float>(now) * Step(), 1e-3f);
        EXPECT_TRUE(now == last + 1 || (now == last && last == n - 1)) << "one card at a time, to the end";
        last = now;
    }
    ASSERT_EQ(last, n - 1) << "the last level came into reach";
    EXPECT_EQ(SelectedLevelId(), map->Items().back()->GetLevelInfo()->Id);
    pad(SDL_CONTROLLER_BUTTON_A);
    Frame(5);
    EXPECT_FALSE(loader->InProgress()) << "a locked level does not open";

    // Back left to the current level, where A opens the hangar.
    while (IndexOfFocused() > 1) {
        pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        Settle();
    }
    ASSERT_EQ(map->FocusedItem(), Item(1));
    pad(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(loader->InProgress());
    EXPECT_EQ(FollowLoad().scene, "HangarMenu");
    EXPECT_EQ(SelectedLevelId(), "level_2");
}

TEST(LevelInfoViewTest, GravityReadsAsAnAbsoluteValueWithTwoDecimals) {
    EXPECT_EQ(UILevelInfoView::GravityLine(-9.81f), "g = 9.81");
    EXPECT_EQ(UILevelInfoView::GravityLine(0.0f), "g = 0.00");
    EXPECT_EQ(UILevelInfoView::GravityLine(-5.2f), "g = 5.20");
}

}  // namespace

// Each played level shows its best distance and finish time under its name; a level without a run, or
// a locked one, shows none.
namespace {
TEST_F(LevelMapTest, PlayedLevelsShowTheirBestDistanceAndTime) {
    PlayUpTo("level_3");
    LevelRecords::Record("level_1", 318, 39350);
    LevelRecords::Record("level_2", 211, 0);
    OpenMap();
    auto best = [&](size_t i) { return Item(i)->gameObject().FindChild("Best"); };
    EXPECT_TRUE(best(0)->activeSelf());
    EXPECT_EQ(best(0)->GetComponent<engine::Text>()->text,
              StringExtensions::Localize("result.best") + ": 318\xD0\x9C  0:39.3");
    EXPECT_TRUE(best(1)->activeSelf());
    EXPECT_EQ(best(1)->GetComponent<engine::Text>()->text,
              StringExtensions::Localize("result.best") + ": 211\xD0\x9C");
    EXPECT_FALSE(best(2)->activeSelf()) << "no run yet";
    EXPECT_FALSE(best(5)->activeSelf()) << "locked";
}
}  // namespace
