/*
 * Lists the user's languages from SDL unless an override is set, which then is the sole entry.
 */
#include "engine/platform/device.h"

#include <SDL.h>

namespace engine {
namespace {
std::string& Override() {
    static std::string code;
    return code;
}
}  // namespace

void Device::SetLanguageOverride(const std::string& code) {
    Override() = code;
}

std::vector<std::string> Device::PreferredLanguages() {
    if (!Override().empty()) return {Override()};
    std::vector<std::string> out;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the array with an entry whose language is null.
        for (SDL_Locale* l = locales; l->language; ++l) {
            std::string code = l->language;
            // The regional code goes first: "pt-BR", then "pt" as its fallback.
            if (l->country) out.push_back(code + "-" + l->country);
            out.push_back(code);
        }
        SDL_free(locales);
    }
    return out;
}

}  // namespace engine
