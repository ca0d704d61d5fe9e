// The interface language: the start-up choice between the stored code, the device's language and the
// table's default, and the text look-up.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/prefs.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/l10n/localization.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/shell/language_choice.h"
#include "game/shell/string_extensions.h"

namespace {

// A small table of its own, so the game's texts can change freely: "en" is the default, "ja" is absent.
void EnsureTestTable() {
    static bool made = false;
    if (made) return;
    made = true;
    // Removed again when the test program ends.
    static struct Scratch {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("voltrover-shell-l10n-" + std::to_string(::getpid()));
        ~Scratch() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } scratch;
    const std::filesystem::path& root = scratch.path;
    std::filesystem::create_directories(root / "shell_l10n");
    std::ofstream(root / "shell_l10n/languages.json")
        << R"({"default": "en", "languages": ["en", "de", "es-ES", "es", "it", "pt-BR", "tr", "pl"]})";
    for (const char* code : {"en", "de", "es-ES", "es", "it", "pt-BR", "tr", "pl"}) {
        std::ofstream(root / "shell_l10n" / (std::string(code) + ".json"))
            << R"({"language": ")" << code << R"(", "name": ")" << code << R"(", "texts": {"Play": "Play-)"
            << code << R"("}, "pictures": {"LanguageIcon": "art/flags/)" << code << R"(.png"}})";
    }
    engine::Resources::AddRoot(root.string());
}

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTestTable();
        engine::Localization::UseFolder("shell_l10n");
        engine::Prefs::DeleteAll();
    }
    void TearDown() override {
        engine::Device::SetLanguageOverride("");
        engine::Localization::UseFolder("localization");
        engine::Prefs::DeleteAll();
    }
};

struct StartupCase {
    const char* name;
    const char* deviceLanguage;
    const char* storedBefore;  // nullptr: first start
    const char* storedAfter;
    const char* loaded;
};

class StartupLanguage : public LanguageTest, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupLanguage, ChoosesAndStores) {
    const StartupCase& c = GetParam();
    engine::Device::SetLanguageOverride(c.deviceLanguage);
    if (c.storedBefore) engine::Prefs::SetString("lang", c.storedBefore);
    LanguageChoice::ApplyAtStartup();
    EXPECT_EQ(engine::Prefs::GetString("lang", "none"), c.storedAfter);
    EXPECT_EQ(engine::Localization::LoadedCode(), c.loaded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupLanguage,
    ::testing::Values(StartupCase{"FirstStartOnASupportedDevice", "tr", nullptr, "tr", "tr"},
                      StartupCase{"FirstStartOnAnUnsupportedDevice", "ja", nullptr, "en", "en"},
                      StartupCase{"StoredChoiceWinsOverTheDevice", "tr", "pl", "pl", "pl"},
                      // The stored code stays as it was; only this run falls back.
                      StartupCase{"StoredCodeNoLongerSupported", "tr", "kl", "kl", "en"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LanguageTest, LocalizeAnswersInTheLoadedLanguage) {
    engine::Localization::Load("pt-BR");
    EXPECT_EQ(StringExtensions::Localize("Play"), "Play-pt-BR");
    engine::Localization::Load("de");
    EXPECT_EQ(StringExtensions::Localize("Play"), "Play-de");
}

struct CycleCase {
    const char* loaded;
    const char* next;
};

class LanguageButtonCycle : public LanguageTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(LanguageButtonCycle, ClickStoresAndLoadsTheNextLanguageAndShowsItsFlag) {
    engine::Localization::Load(GetParam().loaded);
    engine::World world;
    world.Scenes().LoadSceneNow("shell_language_button");
    engine::GameObject* button = engine::GameObject::Find("LanguageButton");
    auto* icon = button->FindChild("Icon")->GetComponent<engine::Image>();
    EXPECT_EQ(icon->sprite, std::string("art/flags/") + GetParam().loaded + ".png");

    button->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(engine::Prefs::GetString("lang", "none"), GetParam().next);
    EXPECT_EQ(engine::Localization::LoadedCode(), GetParam().next);
    EXPECT_EQ(icon->sprite, std::string("art/flags/") + GetParam().next + ".png");
    // Labels on screen follow the change.
    EXPECT_EQ(engine::GameObject::Find("Title")->GetComponent<engine::Text>()->text,
              std::string("Play-") + GetParam().next);
}

// The default list runs en, de, fr, es-ES, es, it, pt, pt-BR, tr, ru, pl; the table here lacks some
// of them, which the button does not ask about.
INSTANTIATE_TEST_SUITE_P(DefaultList, LanguageButtonCycle,
                         ::testing::Values(CycleCase{"pt-BR", "tr"}, CycleCase{"pl", "en"},
                                           CycleCase{"es", "it"}, CycleCase{"es-ES", "es"}),
                         [](const auto& info) {
                             std::string name = std::string(info.param.loaded) + "_to_" + info.param.next;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
