#pragma once
// One language of the localization table, as its file writes it:
//     {"language": "pt-BR", "name": "Português (Brasil)",
//      "texts": {"Play": "Jogar"}, "pictures": {"LanguageIcon": "art/flags/pt-BR.png"}}
#include <map>
#include <optional>
#include <string>

namespace engine {

struct LanguageFile {
    std::string language;
    std::string name;
    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, std::string, std::less<>> pictures;

    // Reads the language at a resource path ("localization/pt-BR"). Missing: nothing. Broken (not
    // JSON, a text that is not a string, a file that names another language): ContentError.
    static std::optional<LanguageFile> Read(const std::string& resourcePath, const std::string& code);
};

}  // namespace engine
