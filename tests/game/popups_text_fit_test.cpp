// The texts the story's code writes into its labels, which the scenes alone do not show: every step of
// every dialog in the talk popup, every story screen in its wide and its narrow label, and the
// low-credits warning with a large amount, in every language, on the narrowest and the widest screens.
// Each must fit its box, and a typed text must fit at the size its label was given, so the letters do
// not shrink while they are being typed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/render/renderer.h"
#include "game/popups/story_screen_item_controller.h"
#include "game/popups/ui_low_credits_popup_controller.h"
#include "game/popups/ui_talk_dialog_controller.h"
#include "tests/engine/render_test_surface.h"
#include "tests/game/popups_test_support.h"

namespace {

class StoryTextFit : public popups_test::PopupTest {
protected:
    void TearDown() override {
        engine::Screen::SetSize(1280, 720);
        PopupTest::TearDown();
    }

    // Draws the world and checks one label with the text in it.
    void Check(engine::Renderer& renderer, engine::Text* label, const std::string& text, bool keepSize,
               const std::string& where) {
        label->SetText(text);
        renderer.Draw(world());
        if (!label->lastFits()) problems.push_back(where + " runs out of its box: \"" + text + "\"");
        if (keepSize && label->bestFit && label->lastPixelSize() < designSize(renderer, label))
            problems.push_back(where + " shrinks while it types: \"" + text + "\"");
    }
    // The label's pixel size for a one-letter text (which never shrinks).
    int designSize(engine::Renderer& renderer, engine::Text* label) {
        const std::string text = label->text;
        label->SetText("A");
        renderer.Draw(world());
        const int size = label->lastPixelSize();
        label->SetText(text);
        renderer.Draw(world());
        return size;
    }

    std::vector<std::string> DialogKeys() {
        const nlohmann::json story =
            engine::Resources::ReadJson(*engine::Resources::Resolve("localization/story.json"));
        std::vector<std::string> keys;
        for (const auto& dialog : story["dialogs"]) keys.push_back(dialog["text_key"]);
        keys.push_back(story["closing_dialog"]["text_key"]);
        return keys;
    }

    std::vector<std::string> problems;
};

TEST_F(StoryTextFit, DialogStepsAndTheLowCreditsWarningFitTheirPopups) {
    const std::vector<std::string> keys = DialogKeys();
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{2400, 1080}}) {
        TestSurface surface(w, h);
        engine::Renderer renderer(surface.sdl);
        Restart();
        LoadMenu();
        auto* talk = dynamic_cast<UITalkDialogController*>(manager->TalkPopup());
        talk->gameObject().SetActive(true);
        manager->LowMoneyPopup()->gameObject().SetActive(true);
        Step();
        auto* label = Child(talk, "Panel/Text")->GetComponent<engine::Text>();
        auto* warning = Child(manager->LowMoneyPopup(), "Message")->GetComponent<engine::Text>();
        for (const std::string& language : engine::Localization::Languages()) {
            engine::Localization::Load(language);
            const std::string where = language + " " + std::to_string(w) + "x" + std::to_string(h) + " ";
            for (const std::string& key : keys) {
                for (const std::string& step :
                     UITalkDialogController::SplitSteps(engine::Localization::Text(key))) {
                    std::string rest;
                    talk->FindSpeaker(step, rest);
                    Check(renderer, label, rest, true, where + key);
                }
            }
            Check(renderer, warning,
                  UILowCreditsPopupController::FormatMissing(
                      engine::Localization::Text("popup.low_credits.message"), 9999999),
                  false, where + "low credits");
        }
    }
    std::string report;
    for (const std::string& p : problems) report += p + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << report;
}

TEST_F(StoryTextFit, StoryScreensFitTheirLabelOnEveryScreenShape) {
    for (auto [w, h] :
         {std::pair{1024, 768}, std::pair{1920, 1200}, std::pair{1280, 720}, std::pair{2400, 1080}}) {
        TestSurface surface(w, h);
        engine::Renderer renderer(surface.sdl);
        Restart();
        world().Scenes().LoadSceneNow("StoryScreen");
        Step();
        std::vector<StoryScreenItemController*> items;
        for (auto& o : world().Objects()) {
            if (!o) continue;
            if (auto* item = o->GetComponent<StoryScreenItemController>()) items.push_back(item);
        }
        ASSERT_EQ(items.size(), 4u);
        for (auto* item : items) item->gameObject().SetActive(true);
        Step();
        for (const std::string& language : engine::Localization::Languages()) {
            engine::Localization::Load(language);
            for (std::size_t i = 0; i < items.size(); ++i) {
                const std::string key = "story.screen_" + std::to_string(i + 1);
                Check(renderer, items[i]->ResultTextLabel(), engine::Localization::Text(key), true,
                      language + " " + std::to_string(w) + "x" + std::to_string(h) + " " + key);
            }
        }
    }
    std::string report;
    for (const std::string& p : problems) report += p + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << report;
}

}  // namespace
