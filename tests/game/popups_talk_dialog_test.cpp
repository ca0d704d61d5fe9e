// The talk dialog: steps split at '^', letters typed on the real clock, a tap that completes a step
// and the next that moves on, the seen mark and the callback at the end, the speaker picked from each
// step's name, and every dialog of the game resolving its speakers in every language.
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "game/data/progress_manager.h"
#include "game/popups/ui_talk_dialog_controller.h"
#include "tests/game/popups_test_support.h"

namespace {

class TalkDialogTest : public popups_test::PopupTest {
protected:
    UITalkDialogController* Talk() { return dynamic_cast<UITalkDialogController*>(manager->TalkPopup()); }
    std::string Typed() { return TextOf(Talk(), "Panel/Text"); }
    std::string Portrait() {
        return Child(Talk(), "Panel/PortraitFrame/Portrait")->GetComponent<engine::Image>()->sprite;
    }
    // Shows the dialog and waits out its slide-in.
    void Open(const std::string& message, std::function<void()> callback = nullptr,
              const std::string& id = "test") {
        manager->ShowTalkPopup(id, true, "", message, std::move(callback));
        Wait(manager->AnimationTime());
    }
    void Tap() { Talk()->gameObject().GetComponent<engine::Button>()->onClick.Invoke(); }
};

TEST_F(TalkDialogTest, StepsAreSplitAtTheCaretKeepingEmptyOnes) {
    using Steps = std::vector<std::string>;
    EXPECT_EQ(UITalkDialogController::SplitSteps("one"), (Steps{"one"}));
    EXPECT_EQ(UITalkDialogController::SplitSteps("one^two"), (Steps{"one", "two"}));
    EXPECT_EQ(UITalkDialogController::SplitSteps("one^^two"), (Steps{"one", "", "two"}));
    EXPECT_EQ(UITalkDialogController::SplitSteps("^"), (Steps{"", ""}));
}

TEST_F(TalkDialogTest, LettersAppearEveryTwentiethOfASecondOnTheRealClock) {
    LoadMenu();
    engine::Time::SetTimeScale(0);       // a dialog over a paused game types all the same
    Open("Otto: Twenty letters here!");  // "Twenty letters here!" is 20 letters
    EXPECT_EQ(Typed(), "");
    EXPECT_TRUE(Talk()->IsTyping());
    for (int frame = 1; frame <= 44; ++frame) {
        world().Step(0.025f);  // two frames a letter
        const std::size_t want = std::min<std::size_t>(20, static_cast<std::size_t>(frame / 2));
        ASSERT_EQ(Typed().size(), want) << "frame " << frame;
    }
    EXPECT_EQ(Typed(), "Twenty letters here!");
    EXPECT_FALSE(Talk()->IsTyping());

    // At 60 frames a second the same step takes about a second.
    Tap();
    manager->ShowTalkPopup("again", false, "", "Otto: Twenty letters here!", nullptr);
    Wait(manager->AnimationTime());
    for (int frame = 0; frame < 57; ++frame) world().Step(1.0f / 60.0f);
    EXPECT_TRUE(Talk()->IsTyping());
    for (int frame = 0; frame < 5; ++frame) world().Step(1.0f / 60.0f);
    EXPECT_EQ(Typed(), "Twenty letters here!");
}

TEST_F(TalkDialogTest, ALongFrameAddsSeveralLettersAndNeverHalfALetter) {
    engine::Localization::Load("ru");
    LoadMenu();
    Open("Отто: Привет");
    Step(1, 0.125f);  // two and a half letter times
    EXPECT_EQ(Typed(), "Пр");
    Step(1, 0.05f);
    EXPECT_EQ(Typed(), "При");
}

TEST_F(TalkDialogTest, ATapCompletesTheStepAndTheNextTapMovesOn) {
    LoadMenu();
    std::vector<std::string> events;
    Open("Otto: First step.^^Hale: Last one.", [&] {
        events.push_back(ProgressManager::Instance()->GetInt("testDialog", 0) == 1 ? "callback after mark"
                                                                                   : "callback");
    });
    Step(3);
    EXPECT_EQ(Typed(), "Fir");
    Tap();
    EXPECT_EQ(Typed(), "First step.");
    EXPECT_EQ(Talk()->CurrentStepIndex(), 0);
    Tap();
    EXPECT_EQ(Talk()->CurrentStepIndex(), 1);
    EXPECT_EQ(Typed(), "");  // the empty step ends at once
    EXPECT_FALSE(Talk()->IsTyping());
    Tap();
    EXPECT_EQ(Talk()->CurrentStepIndex(), 2);
    EXPECT_EQ(Portrait(), "art/ui/portrait_captain.svg");
    Tap();  // completes "Last one."
    EXPECT_EQ(Typed(), "Last one.");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(ProgressManager::Instance()->GetInt("testDialog", 0), 0);
    Tap();
    EXPECT_EQ(events, (std::vector<std::string>{"callback after mark"}));
    EXPECT_TRUE(Talk()->IsHiding());
    Tap();  // while sliding out: nothing
    EXPECT_EQ(events.size(), 1u);
    Wait(manager->AnimationTime());
    EXPECT_FALSE(Talk()->IsShown());
    EXPECT_FALSE(DimShown());

    // The mark reaches the save file at the next save point.
    ProgressManager::Instance()->Sync();
    EXPECT_NE(ReadFile("/sg.dat").find("\"testDialog\""), std::string::npos);
    manager->ShowTalkPopup("test", true, "", "Otto: Again?", nullptr);
    EXPECT_FALSE(Talk()->IsShown());
}

TEST_F(TalkDialogTest, TapsDuringTheSlideInAreIgnored) {
    LoadMenu();
    int closed = 0;
    manager->ShowTalkPopup("one", true, "", "Otto: Hi", [&] { ++closed; });
    Tap();
    Talk()->Hide();
    Step();
    Tap();
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(ProgressManager::Instance()->GetInt("oneDialog", 0), 0);
    Wait(manager->AnimationTime());
    Tap();  // completes
    Tap();  // closes
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ProgressManager::Instance()->GetInt("oneDialog", 0), 1);
}

TEST_F(TalkDialogTest, TheSpeakerOfEachStepShowsWithoutItsNameTyped) {
    LoadMenu();
    Open("Cog: Beep.^Otto: Hello, Cog.^Nobody said this.");
    EXPECT_EQ(Portrait(), "art/ui/portrait_robot.svg");
    EXPECT_EQ(TextOf(Talk(), "Panel/Speaker"), engine::Localization::Text("speaker.robot"));
    Wait(1);
    EXPECT_EQ(Typed(), "Beep.");
    Tap();
    EXPECT_EQ(Portrait(), "art/ui/portrait_engineer.svg");
    Tap();
    EXPECT_EQ(Typed(), "Hello, Cog.");
    Tap();
    Tap();
    EXPECT_EQ(Typed(), "Nobody said this.");  // no known speaker: the picture stays
    EXPECT_EQ(Portrait(), "art/ui/portrait_engineer.svg");
}

TEST_F(TalkDialogTest, EveryDialogStepNamesItsSpeakerInEveryLanguage) {
    LoadMenu();
    auto file = engine::Resources::Resolve("localization/story.json");
    ASSERT_TRUE(file);
    const nlohmann::json story = engine::Resources::ReadJson(*file);
    std::vector<nlohmann::json> dialogs(story["dialogs"].begin(), story["dialogs"].end());
    dialogs.push_back(story["closing_dialog"]);
    const std::vector<std::string> portraits = {"art/ui/portrait_captain.svg", "art/ui/portrait_engineer.svg",
                                                "art/ui/portrait_robot.svg"};
    for (const std::string& language : engine::Localization::Languages()) {
        ASSERT_TRUE(engine::Localization::Load(language));
        for (const nlohmann::json& dialog : dialogs) {
            const std::string key = dialog["text_key"];
            const auto steps = UITalkDialogController::SplitSteps(engine::Localization::Text(key));
            if (dialog.contains("steps")) {
                ASSERT_EQ(steps.size(), dialog["steps"].size()) << language << " " << key;
            }
            for (std::size_t i = 0; i < steps.size(); ++i) {
                std::string rest;
                const int speaker = Talk()->FindSpeaker(steps[i], rest);
                ASSERT_GE(speaker, 0) << language << " " << key << " step " << i + 1 << ": " << steps[i];
                EXPECT_FALSE(rest.empty());
                if (!dialog.contains("steps")) continue;  // the closing dialog lists no portraits
                EXPECT_EQ(portraits[static_cast<std::size_t>(speaker)],
                          dialog["steps"][i]["portrait"].get<std::string>())
                    << language << " " << key << " step " << i + 1;
            }
        }
    }
}

}  // namespace
