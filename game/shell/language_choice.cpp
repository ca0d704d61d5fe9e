#include "game/shell/language_choice.h"

#include "engine/core/prefs.h"
#include "engine/l10n/localization.h"

namespace {
const char* const kLanguageKey = "lang";
const char* const kNoChoice = "none";
}  // namespace

void LanguageChoice::ApplyAtStartup() {
    using engine::Localization;
    std::string deviceLanguage = Localization::DeviceLanguage();  // empty when the table lacks it
    if (deviceLanguage.empty()) deviceLanguage = Localization::DefaultLanguage();

    const std::string stored = engine::Prefs::GetString(kLanguageKey, kNoChoice);
    if (stored != kNoChoice) {
        // A choice the table no longer has falls back to the default for this run only; the stored
        // value is left alone in case a later version brings the language back.
        Localization::Load(Localization::IsSupported(stored) ? stored : Localization::DefaultLanguage());
        return;
    }
    engine::Prefs::SetString(kLanguageKey, deviceLanguage);
    Localization::Load(deviceLanguage);
}
