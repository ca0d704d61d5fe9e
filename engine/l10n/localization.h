#pragma once
// The localization table: texts and pictures by key, one language loaded at a time. The languages are
// files <folder>/<code>.json (see language_file.h) under the asset roots; the manifest
// <folder>/languages.json lists the codes in order and names the default ("en" when it names none):
//     {"default": "en", "languages": ["en", "de", "fr"]}
// A listed code is supported when its file is present.
//
// Text() and Picture() answer from the loaded language. Their references stay valid until the next
// Load; copy what you keep. A key the language lacks answers "" (and a warning, once per key and
// language). When nothing is loaded yet, the first look-up loads the device's language, or the default.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace engine {

struct MissingKey {
    std::string language;  // the language that lacks it
    std::string key;
    bool picture = false;  // a key of "pictures" (else of "texts")
};

class Localization {
public:
    // Uses another folder of the asset roots ("localization" unless told) and forgets what was loaded.
    static void UseFolder(const std::string& folder);

    // The supported codes in the manifest's order.
    static const std::vector<std::string>& Languages();
    static bool IsSupported(std::string_view code);
    static const std::string& DefaultLanguage();
    // The first of the device's preferred languages (Device::PreferredLanguages) that the table
    // supports, matched by MatchLanguage; empty when none is.
    static std::string DeviceLanguage();

    // Loads a supported language. An unsupported code keeps the loaded language (logged) and answers
    // false. Raises LanguageChanged after every successful load.
    static bool Load(const std::string& code);
    // The loaded language's code; empty before the first load.
    static const std::string& LoadedCode();
    static const std::string& LoadedName();

    static const std::string& Text(std::string_view key);
    // A picture's resource path.
    static const std::string& Picture(std::string_view key);

    // Every key (of texts or pictures) that some supported language has and another lacks.
    static std::vector<MissingKey> MissingKeys();

    // Raised with the new code after each load, so that labels can show the new language.
    static Event<const std::string&>& LanguageChanged();
};

}  // namespace engine
