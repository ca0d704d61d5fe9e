// The localization table: choosing the device's language, look-ups and their fallbacks, key coverage.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/l10n/language_match.h"
#include "engine/l10n/localization.h"
#include "engine/platform/device.h"

using engine::Localization;

namespace {

// Checks the static Localization table against small fixture folders and then against the game's
// own. UseFolder points it at a folder of languages, Load picks one, and Text and Picture answer
// from it; a look-up with nothing loaded first picks the device's language, else the default. The
// folder and the device override outlive a test, so TearDown puts both back.
class LocalizationTable : public ::testing::Test {
protected:
    void SetUp() override { Localization::UseFolder("localization/fixture"); }
    void TearDown() override {
        engine::Device::SetLanguageOverride("");
        Localization::UseFolder("localization");
    }
};

TEST_F(LocalizationTable, DeviceLanguageIsMatchedExactlyThenByPrimarySubtag) {
    struct Case {
        const char* device;
        const char* expected;  // "" when the table has no language for it
    };
    // An exact match is tried before the bare language: es-ES stays es-ES, while es-MX falls back
    // to es. Matching accepts an underscore and other letter case, so pt_br finds pt-BR.
    const Case cases[] = {
        {"tr", "tr"},       {"pt-PT", "pt"}, {"es-MX", "es"}, {"pt-BR", "pt-BR"}, {"pt_br", "pt-BR"},
        {"es-ES", "es-ES"}, {"ja", ""},      {"xx", ""},  // "xx" is listed but has no file
    };
    for (const Case& c : cases) {
        engine::Device::SetLanguageOverride(c.device);
        EXPECT_EQ(Localization::DeviceLanguage(), c.expected) << c.device;
    }
}

TEST(LanguageMatch, EarlierPreferencesWinAndRegionalCodesStandInForTheirLanguage) {
    using engine::MatchLanguage;
    // de-AT has no exact entry, but its fallback de still beats the exact fr, which comes later in
    // the preferences.
    EXPECT_EQ(MatchLanguage({"de-AT", "fr"}, {"en", "fr", "de"}), "de");
    // Nothing fits ja, so the next preference is tried; being first in the supported list gives en
    // no advantage.
    EXPECT_EQ(MatchLanguage({"ja", "fr-CA"}, {"en", "fr"}), "fr");
    EXPECT_EQ(MatchLanguage({"es-MX"}, {"en", "es-ES"}), "es-ES");  // no plain "es": the same language
    EXPECT_EQ(MatchLanguage({}, {"en"}), "");
}

TEST_F(LocalizationTable, SupportIsTheListedCodesWithAFile) {
    // The folder's list order is kept, and xx is dropped because it has no file.
    EXPECT_EQ(Localization::Languages(),
              (std::vector<std::string>{"en", "tr", "es-ES", "es", "pt", "pt-BR"}));
    EXPECT_TRUE(Localization::IsSupported("pt-BR"));
    EXPECT_FALSE(Localization::IsSupported("xx"));
    EXPECT_FALSE(Localization::IsSupported("PT-BR"));  // codes are compared exactly
    EXPECT_EQ(Localization::DefaultLanguage(), "en");
}

TEST_F(LocalizationTable, LoadAnswersInTheLoadedLanguageAndTellsListeners) {
    std::vector<std::string> heard;
    auto id =
        Localization::LanguageChanged().Subscribe([&](const std::string& code) { heard.push_back(code); });
    ASSERT_TRUE(Localization::Load("pt-BR"));
    EXPECT_EQ(Localization::LoadedCode(), "pt-BR");
    EXPECT_EQ(Localization::LoadedName(), "Português (Brasil)");
    EXPECT_EQ(Localization::Text("Hangar"), "Garagem");
    EXPECT_EQ(Localization::Picture("LanguageIcon"), "art/flags/pt-BR.png");
    ASSERT_TRUE(Localization::Load("tr"));
    EXPECT_EQ(Localization::Text("Play"), "Oyna");

    // An unsupported code changes nothing.
    engine::LogCapture log;
    EXPECT_FALSE(Localization::Load("xx"));
    EXPECT_EQ(Localization::LoadedCode(), "tr");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"xx\" is not supported"));
    // The refused Load raised no event, so only the two successful ones were heard.
    EXPECT_EQ(heard, (std::vector<std::string>{"pt-BR", "tr"}));
    // The event is static and the listener holds a reference to the local vector, so leaving it
    // subscribed would let a later Load write to a dead object.
    Localization::LanguageChanged().Unsubscribe(id);
}

TEST_F(LocalizationTable, MissingKeyAnswersEmptyAndWarnsOncePerLanguage) {
    ASSERT_TRUE(Localization::Load("en"));
    engine::LogCapture log;
    EXPECT_EQ(Localization::Text("Level_07_PostDialog"), "");
    EXPECT_EQ(Localization::Text("Level_07_PostDialog"), "");
    EXPECT_EQ(Localization::Picture("Level_07_PostDialog"), "");
    // Two text look-ups and one picture look-up of the same key share a single warning.
    EXPECT_EQ(log.Count("Level_07_PostDialog"), 1);
    ASSERT_TRUE(Localization::Load("tr"));
    EXPECT_EQ(Localization::Text("Level_07_PostDialog"), "");
    // The capture spans both languages: one warning from en and one from tr.
    EXPECT_EQ(log.Count("Level_07_PostDialog"), 2);
}

TEST_F(LocalizationTable, FirstLookUpLoadsTheDeviceLanguageElseTheDefault) {
    engine::Device::SetLanguageOverride("pt-PT");
    EXPECT_EQ(Localization::Text("Play"), "Jogar");
    EXPECT_EQ(Localization::LoadedCode(), "pt");

    // Setting the folder again, even the same one, forgets the loaded language. Without it pt
    // would stay loaded and the new device language would not be looked at.
    Localization::UseFolder("localization/fixture");
    engine::Device::SetLanguageOverride("ja");
    EXPECT_EQ(Localization::Text("Play"), "Play");
    EXPECT_EQ(Localization::LoadedCode(), "en");
}

TEST_F(LocalizationTable, MissingKeysNamesEveryGapOfEveryLanguage) {
    EXPECT_TRUE(Localization::MissingKeys().empty());

    Localization::UseFolder("localization/gaps");
    std::vector<std::string> gaps;
    for (auto& m : Localization::MissingKeys())
        gaps.push_back(m.language + ":" + (m.picture ? "picture:" : "") + m.key);
    // Sorted so that the comparison does not depend on the order in which gaps are reported.
    std::sort(gaps.begin(), gaps.end());
    // The default language is checked like the others: en lacks Credits, so the expected keys are
    // not simply those of en. Pictures are checked too, as the fr entry shows.
    EXPECT_EQ(gaps,
              (std::vector<std::string>{"de:Credits", "de:Quit", "en:Credits", "fr:picture:LanguageIcon"}));
}

// The game's own table: every language has every key, and every picture exists.
TEST(GameLocalizationTable, EveryLanguageHasEveryKeyAndItsPictures) {
    Localization::UseFolder("localization");
    engine::LogCapture log;
    const auto& languages = Localization::Languages();
    ASSERT_FALSE(languages.empty());
    EXPECT_FALSE(log.Contains("is listed but has no file"));
    EXPECT_TRUE(Localization::IsSupported(Localization::DefaultLanguage()));
    // Each gap is added as its own non-fatal failure, so one run lists them all.
    for (auto& m : Localization::MissingKeys()) {
        ADD_FAILURE() << m.language << " lacks the " << (m.picture ? "picture" : "text") << " \"" << m.key
                      << "\"";
    }
    for (auto& code : languages) {
        ASSERT_TRUE(Localization::Load(code));
        const std::string& icon = Localization::Picture("LanguageIcon");
        EXPECT_FALSE(icon.empty()) << code;
        // An empty path has already failed above, so only a real one is resolved to a file.
        if (!icon.empty()) {
            EXPECT_TRUE(engine::Resources::Resolve(icon).has_value()) << code << ": " << icon;
        }
    }
    Localization::UseFolder("localization");
}

}  // namespace
