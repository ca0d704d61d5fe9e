// The hangar and its upgrade panel on the game's own "HangarMenu" scene and catalogs: which rover is
// focused and how its story state shows, browsing, the category buttons' marks and prices, the panel's
// counter and price, buying (credits, save file, model and button at once) and the start control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/data/gameplay_context.h"
#include "game/data/rover_settings.h"
#include "game/menus/ui_currency_balance_controller.h"
#include "game/menus/ui_hangar_panel_controller.h"
#include "game/menus/ui_rover_selector.h"
#include "game/menus/ui_upgrade_button.h"
#include "game/menus/ui_upgrade_panel_controller.h"
#include "game/popups/ui_popup_manager.h"
#include "game/rover/engine_upgrade_controller.h"
#include "game/rover/rover_controller.h"
#include "game/shell/string_extensions.h"
#include "tests/game/menus_test_support.h"

namespace {

// Opens the hangar scene, taps its controls and compares what the player sees with what the game
// has stored. Starting conditions such as story progress, credits or an earlier selection are set
// before OpenHangar, which loads the scene and fills the two pointers the tests browse and inspect
// with. Labels and visibility are read by scene path, while ProgressManager, GameplayContext and
// the save file give the other side of the comparison. Focus and selection are kept apart: the
// focused rover is the one on display, the selected one is held by GameplayContext.
class HangarTest : public menus_test::MenuTest {
protected:
    // Both pointers are null until OpenHangar has run, and belong to the scene it loaded.
    UIHangarPanelController* hangar = nullptr;
    UIRoverSelector* selector = nullptr;

    // Returns void because gtest's ASSERT macros leave the function without a value.
    void OpenHangar() {
        Open("HangarMenu");
        hangar = Get<UIHangarPanelController>("Hangar");
        selector = Get<UIRoverSelector>("RoverSelector");
        ASSERT_NE(hangar, nullptr);
        ASSERT_NE(selector, nullptr);
    }
    // Needs the parents active too, so a button inside a closed panel counts as hidden whatever
    // its own flag says.
    bool Shown(const std::string& path) {
        engine::GameObject* object = Find(path);
        return object && object->activeInHierarchy();
    }
    UIUpgradeButton* Button(const std::string& name) {
        return Get<UIUpgradeButton>("Canvas/Upgrades/" + name);
    }
    std::string Text(const std::string& path) { return Get<engine::Text>(path)->text; }
    // With no rover in focus this gives an empty string, so a comparison fails with a readable
    // message instead of a null access.
    std::string FocusedId() { return hangar->FocusedRover() ? hangar->FocusedRover()->Id : ""; }
    // Read from the context, not the hangar, so a test can show that browsing moved the focus
    // without touching the selection.
    std::string SelectedId() {
        const RoverInfo* rover = GameplayContext::Instance()->SelectedRover();
        return rover ? rover->Id : "";
    }
    // Gathers the renderers below the rover as well as its own, so the tint checks cover the
    // model's parts and not just its body.
    static std::vector<engine::SpriteRenderer*> Sprites(RoverController* rover) {
        std::vector<engine::SpriteRenderer*> sprites;
        rover->gameObject().GetComponentsInChildren(sprites, true);
        return sprites;
    }
};

TEST_F(HangarTest, ANewPlayerGetsTheFirstRoverInFullColourWithStartAndTheFreeBaseParts) {
    OpenHangar();
    EXPECT_EQ(FocusedId(), "scout");
    EXPECT_EQ(SelectedId(), "scout");
    EXPECT_TRUE(Shown("Canvas/StartButton"));
    EXPECT_TRUE(Shown("Canvas/Upgrades"));
    EXPECT_FALSE(Shown("Canvas/Locker"));
    EXPECT_FALSE(Shown("Canvas/UpgradePanel"));
    // The scout is first in the row, so there is nothing to go back to.
    EXPECT_FALSE(Shown("Canvas/PreviousButton"));
    EXPECT_TRUE(Shown("Canvas/NextButton"));
    EXPECT_EQ(Text("Canvas/RoverName"),
              RoverSettings::Instance()->GetRoverInfoById("scout")->LocalizedName());

    // Four motor steps, the first free and owned: three empty marks and the second step's price.
    EXPECT_EQ(Button("MotorButton")->ShownMarks(), 3);
    EXPECT_EQ(Button("MotorButton")->FilledMarks(), 0);
    EXPECT_EQ(Button("MotorButton")->PriceText(), "150 cr");
    // By the same count, two marks mean three transmission steps with the free one left out.
    EXPECT_EQ(Button("TransmissionButton")->ShownMarks(), 2);
    EXPECT_EQ(Button("TransmissionButton")->PriceText(), "120 cr");

    RoverController* shown = selector->CurrentRover();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Id, "scout");
    EXPECT_TRUE(shown->gameObject().activeSelf());
    EXPECT_FALSE(shown->enabled());  // a still model
    for (engine::SpriteRenderer* sprite : Sprites(shown)) {
        // This dark grey is the tint of a locked rover, which the next test expects on each
        // sprite.
        EXPECT_NE(sprite->color, (engine::Color{0.21f, 0.21f, 0.21f, 1})) << sprite->gameObject().name();
    }
}

TEST_F(HangarTest, ALaterRoverIsDarkBehindALockAndLeavesTheSelectionAlone) {
    OpenHangar();
    Tap("Canvas/NextButton");
    EXPECT_EQ(FocusedId(), "hauler");
    // Looking at a locked rover must not make it the one a run would start with.
    EXPECT_EQ(SelectedId(), "scout");
    EXPECT_TRUE(Shown("Canvas/Locker"));
    EXPECT_TRUE(Shown("Canvas/LockerTip"));
    EXPECT_FALSE(Shown("Canvas/StartButton"));
    EXPECT_FALSE(Shown("Canvas/Upgrades"));
    std::string tip = StringExtensions::Localize("hangar.rover_locked");
    // Fills the placeholder the way the hangar does. The three characters replaced are "{0}"; a
    // text without them would make find return npos and replace throw.
    tip.replace(tip.find("{0}"), 3, "1");
    EXPECT_EQ(Text("Canvas/LockerTip/Label"), tip);

    RoverController* shown = selector->CurrentRover();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Id, "hauler");
    // An empty list would let the loop below pass without checking a single sprite.
    ASSERT_FALSE(Sprites(shown).empty());
    for (engine::SpriteRenderer* sprite : Sprites(shown)) {
        EXPECT_EQ(sprite->color, (engine::Color{0.21f, 0.21f, 0.21f, 1})) << sprite->gameObject().name();
    }

    // The last rover: no next control, and asking for the next one keeps it.
    Tap("Canvas/NextButton");
    EXPECT_EQ(FocusedId(), "crawler");
    EXPECT_FALSE(Shown("Canvas/NextButton"));
    // Called directly because the button is hidden by now; browsing stops at the end and does not
    // wrap round to the scout.
    hangar->NextCar();
    EXPECT_EQ(FocusedId(), "crawler");

    // Two steps back, from crawler over hauler to scout, show that the order is the same in both
    // directions.
    Tap("Canvas/PreviousButton");
    Tap("Canvas/PreviousButton");
    EXPECT_EQ(FocusedId(), "scout");
    EXPECT_FALSE(Shown("Canvas/PreviousButton"));
    EXPECT_TRUE(Shown("Canvas/StartButton"));
}

TEST_F(HangarTest, AFinishedChapterShowsTheStoryRoverAndMarksTheOldOneCompleted) {
    // The scout is left selected on purpose: opening the hangar at level_4 has to replace this
    // outdated choice with the story's rover.
    GameplayContext::Instance()->SetSelectedRover(RoverSettings::Instance()->GetRoverInfoById("scout"));
    PlayUpTo("level_4");
    OpenHangar();
    EXPECT_EQ(FocusedId(), "hauler");
    EXPECT_EQ(SelectedId(), "hauler");
    Tap("Canvas/PreviousButton");
    EXPECT_EQ(FocusedId(), "scout");
    // A rover whose chapter is over gets its own tip, not the lock, yet offers neither start nor
    // upgrades.
    EXPECT_TRUE(Shown("Canvas/CompletedTip"));
    EXPECT_FALSE(Shown("Canvas/StartButton"));
    EXPECT_FALSE(Shown("Canvas/Upgrades"));
    EXPECT_FALSE(Shown("Canvas/Locker"));
}

TEST_F(HangarTest, TheStoryRoverStaysUsableOnEveryLevelOfItsChapter) {
    // Level_3 is still the scout's, while the test above finds the hauler at level_4, so the two
    // tests pin down where the chapter changes.
    PlayUpTo("level_3");
    OpenHangar();
    EXPECT_EQ(FocusedId(), "scout");
    EXPECT_TRUE(Shown("Canvas/StartButton"));
    EXPECT_TRUE(Shown("Canvas/Upgrades"));
    EXPECT_FALSE(Shown("Canvas/CompletedTip"));
}

TEST_F(HangarTest, BuyingTakesTheCreditsSavesThePartAndShowsItOnTheModelAndTheButtonAtOnce) {
    ProgressManager::Instance()->GiveCurrency("Credit", 700);
    OpenHangar();
    auto* balance = Get<UICurrencyBalanceController>("Canvas/Balance/Label");
    EXPECT_EQ(Text("Canvas/Balance/Label"), "700 CR");
    RoverController* model = selector->CurrentRover();
    ASSERT_NE(model, nullptr);
    // Kept only to compare addresses after the purchase; it is not dereferenced, as the part may
    // be gone by then.
    const EngineUpgradeController* before = model->Installed<UpgradeType::Motor>();

    Tap("Canvas/Upgrades/MotorButton");
    ASSERT_TRUE(Shown("Canvas/UpgradePanel"));
    // The counter leaves out the free base part, so four motor steps read as 0/3 and not 1/4.
    EXPECT_EQ(Text("Canvas/UpgradePanel/Window/Counter"), "0/3");
    EXPECT_EQ(Text("Canvas/UpgradePanel/Window/Price"), StringExtensions::Localize("HangarPrice") + ": 150");
    EXPECT_TRUE(Shown("Canvas/UpgradePanel/Window/BuyButton"));

    Tap("Canvas/UpgradePanel/Window/BuyButton");
    // 700 less the 150 for the second motor step.
    EXPECT_EQ(ProgressManager::Instance()->GetCurrencyBalance("Credit"), 550);
    EXPECT_EQ(Text("Canvas/Balance/Label"), "550 CR");
    EXPECT_EQ(balance->ShownValue(), 550);
    // Red at once (the tap's second frame has already eased it a little back).
    const engine::Color flash = Get<engine::Text>("Canvas/Balance/Label")->color;
    // The resting colour is white, so red stays at 1 through the whole fade and green is the
    // channel that tells how far it has gone.
    EXPECT_EQ(flash.r, 1.0f);
    EXPECT_LT(flash.g, 0.1f);
    EXPECT_EQ(Text("Canvas/UpgradePanel/Window/Counter"), "1/3");
    EXPECT_EQ(Text("Canvas/UpgradePanel/Window/Price"), StringExtensions::Localize("HangarPrice") + ": 300");
    // One purchase moves the button along with the panel: a mark is filled and the price becomes
    // that of the step after, 300.
    EXPECT_EQ(Button("MotorButton")->FilledMarks(), 1);
    EXPECT_EQ(Button("MotorButton")->PriceText(), "300 cr");
    EXPECT_NE(model->Installed<UpgradeType::Motor>(), before);
    // In the save file at once.
    EXPECT_NE(ReadFile("/sg.dat").find(R"({"Id":"motor_2","State":1})"), std::string::npos)
        << ReadFile("/sg.dat");
    // The raw text of the file is searched, so a change in its spacing or key order would fail
    // here as well.
    EXPECT_NE(ReadFile("/sg.dat").find(R"("Balance":550)"), std::string::npos);

    // The flash settles on the resting colour within about a second.
    Frame(40);
    // An exact comparison: the fade has to land on white, not just come near it.
    EXPECT_EQ(Get<engine::Text>("Canvas/Balance/Label")->color, (engine::Color{1, 1, 1, 1}));

    // Buying the rest: every mark filled, the maximum-level texts, no buy button.
    Tap("Canvas/UpgradePanel/Window/BuyButton");
    // The second purchase took 300 of the 550 and left 250. With 500 more there are 750, enough
    // for the last step.
    ProgressManager::Instance()->GiveCurrency("Credit", 500);
    Tap("Canvas/UpgradePanel/Window/BuyButton");
    EXPECT_EQ(Button("MotorButton")->FilledMarks(), 3);
    // With no next step to price, both the button and the panel switch to a maximum-level text.
    EXPECT_EQ(Button("MotorButton")->PriceText(), StringExtensions::Localize("HangarMaxLevelButton"));
    EXPECT_EQ(Text("Canvas/UpgradePanel/Window/Counter"), "3/3");
    EXPECT_EQ(Text("Canvas/UpgradePanel/Window/Price"), StringExtensions::Localize("HangarMaxLevelTip"));
    EXPECT_FALSE(Shown("Canvas/UpgradePanel/Window/BuyButton"));
    EXPECT_FALSE(Shown("Canvas/UpgradePanel/Window/FullUpgradeTip"));  // other categories remain
}

TEST_F(HangarTest, TooFewCreditsChangeNothing) {
    // 50 short of the 150 that the second motor step costs.
    ProgressManager::Instance()->GiveCurrency("Credit", 100);
    OpenHangar();
    Tap("Canvas/Upgrades/MotorButton");
    // Taken after the panel is open, so the comparison below covers the refused purchase alone.
    const std::string save = ReadFile("/sg.dat");
    Tap("Canvas/UpgradePanel/Window/BuyButton");
    EXPECT_EQ(ProgressManager::Instance()->GetCurrencyBalance("Credit"), 100);
    EXPECT_EQ(Text("Canvas/Balance/Label"), "100 CR");
    EXPECT_EQ(Text("Canvas/UpgradePanel/Window/Counter"), "0/3");
    EXPECT_EQ(Text("Canvas/UpgradePanel/Window/Price"), StringExtensions::Localize("HangarPrice") + ": 150");
    EXPECT_EQ(Button("MotorButton")->FilledMarks(), 0);
    EXPECT_FALSE(ProgressManager::Instance()->IsUpgradePurchased("scout", "motor_2"));
    EXPECT_EQ(ReadFile("/sg.dat"), save);
    // The low-credits popup tells the player what is missing.
    UIPopupManager* popups = UIPopupManager::Find();
    ASSERT_NE(popups, nullptr);
    EXPECT_TRUE(popups->LowMoneyPopup()->IsShown());
    Frame(30);
    std::string message = Text("PopupLayer/LowCreditsPopup/Message");
    // The price of 150 less the 100 at hand leaves 50 to be named in the message.
    EXPECT_NE(message.find("50"), std::string::npos) << message;
}

TEST_F(HangarTest, TheCloseButtonHidesThePanelAndBrowsingHidesItToo) {
    OpenHangar();
    Tap("Canvas/Upgrades/BatteryButton");
    ASSERT_TRUE(Shown("Canvas/UpgradePanel"));
    Tap("Canvas/UpgradePanel/Window/CloseButton");
    EXPECT_FALSE(Shown("Canvas/UpgradePanel"));
    Tap("Canvas/Upgrades/BatteryButton");
    // Calling NextCar itself shows that the change of rover closes the panel, whichever control
    // asked for it.
    hangar->NextCar();
    EXPECT_FALSE(Shown("Canvas/UpgradePanel"));
}

TEST_F(HangarTest, StartLoadsTheSelectedLevelThroughTheLoadingScreen) {
    PlayUpTo("level_4");
    // The level to start comes from the context, so it is chosen here before the hangar opens.
    GameplayContext::Instance()->SetSelectedLevel(LevelSettings::Instance()->GetLevelInfoById("level_4"));
    OpenHangar();
    Tap("Canvas/StartButton");
    // Checked before FollowLoad, so a tap that started nothing fails here and not while waiting
    // for a scene.
    ASSERT_TRUE(loader->InProgress());
    const menus_test::SceneChange change = FollowLoad();
    EXPECT_EQ(change.scene, "Level_Ice");
    EXPECT_TRUE(change.withLoader);
}

// CategorySpacing is a static function of width and height, so no scene is needed. The ratios are
// about 1.78, 1.33 and 2.22: the first two get the tight spacing of 1, the widest gets 4.
TEST(HangarLayoutTest, NarrowScreensGetTheTightCategorySpacing) {
    EXPECT_EQ(UIHangarPanelController::CategorySpacing(1334, 750), 1.0f);
    EXPECT_EQ(UIHangarPanelController::CategorySpacing(1024, 768), 1.0f);
    EXPECT_EQ(UIHangarPanelController::CategorySpacing(2400, 1080), 4.0f);
}

}  // namespace
