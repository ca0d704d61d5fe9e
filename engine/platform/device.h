#pragma once
// Facts about the device the game runs on.
#include <string>
#include <vector>

namespace engine {

class Device {
public:
    // The user's preferred languages, best first, as codes such as "tr", "pt-BR" (SDL's preferred
    // locales, or the one the host was given with --language).
    static std::vector<std::string> PreferredLanguages();
    static void SetLanguageOverride(const std::string& code);
};

}  // namespace engine
