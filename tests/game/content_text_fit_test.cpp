// Every text of every scene, in every language the game ships, as a player would see it: shown with
// everything around it (hidden windows and popups opened too), on the narrowest and the widest screens
// the game supports. A label whose text runs out of its box, or a letter the font cannot draw, fails.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/l10n/localization.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "tests/engine/render_test_surface.h"
#include "tests/game/data_test_support.h"

namespace {

// Demo scenes of the engine are no part of the game.
std::vector<std::string> GameScenes() {
    std::vector<std::string> scenes;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VR_SOURCE_ASSETS) + "/scenes")) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        if (name.find("Demo") == std::string::npos) scenes.push_back(name);
    }
    std::sort(scenes.begin(), scenes.end());
    return scenes;
}

// The codepoints of a UTF-8 string (malformed bytes come out as U+FFFD, which the font lacks).
std::vector<Uint32> Codepoints(const std::string& text) {
    std::vector<Uint32> out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        Uint32 cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

class TextFit : public data_test::DataTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        DataTest::SetUp();
        if (!TTF_WasInit()) TTF_Init();
        font = TTF_OpenFont(VR_FONT_DIR "/DejaVuSans.ttf", 16);
        ASSERT_NE(font, nullptr);
    }
    void TearDown() override {
        if (font) TTF_CloseFont(font);
        engine::Localization::Load(engine::Localization::DefaultLanguage());
        DataTest::TearDown();
    }

    // Every object of the loaded scenes switched on, as if every window and popup stood open.
    void ShowEverything() {
        for (int pass = 0; pass < 3; ++pass) {
            std::vector<engine::GameObject*> objects;
            for (const auto& o : world().Objects()) {
                if (o && !o->IsPendingDestroy() && !o->activeSelf()) objects.push_back(o.get());
            }
            for (engine::GameObject* o : objects) o->SetActive(true);
        }
    }

    // Loads the scene once; each language then reaches its labels the way a player's choice does.
    void Open(const std::string& scene) {
        world().Scenes().LoadSceneNow(scene);
        world().Step(1.0f / 30.0f);
        ShowEverything();
        world().Step(1.0f / 30.0f);
    }

    void Check(const std::string& scene, const std::string& language, TestSurface& surface,
               engine::Renderer& renderer, std::vector<std::string>& problems) {
        engine::Localization::Load(language);
        world().Step(1.0f / 30.0f);
        renderer.Draw(world());
        const std::string where = scene + " " + language + " " + std::to_string(surface.surface->w) + "x" +
                                  std::to_string(surface.surface->h) + ": ";
        for (const auto& o : world().Objects()) {
            if (!o || !o->activeInHierarchy()) continue;
            for (engine::Text* text : o->GetComponents<engine::Text>()) {
                if (text->text.empty()) continue;
                if (!text->lastFits())
                    problems.push_back(where + o->Path() + " runs out of its box: \"" + text->text + "\"");
                for (Uint32 cp : Codepoints(text->text)) {
                    if (cp != '\n' && !TTF_GlyphIsProvided32(font, cp)) {
                        problems.push_back(where + o->Path() + " has a letter the font lacks (U+" +
                                           std::to_string(cp) + ") in \"" + text->text + "\"");
                        break;
                    }
                }
            }
        }
    }

    TTF_Font* font = nullptr;
};

TEST_P(TextFit, EveryTextFitsItsBoxInEveryLanguage) {
    std::vector<std::string> problems;
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{2400, 1080}}) {
        TestSurface surface(w, h);
        engine::Renderer renderer(surface.sdl);
        Open(GetParam());
        for (const std::string& language : engine::Localization::Languages())
            Check(GetParam(), language, surface, renderer, problems);
    }
    std::string report;
    for (const std::string& p : problems) report += p + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << report;
}

INSTANTIATE_TEST_SUITE_P(Scenes, TextFit, ::testing::ValuesIn(GameScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
