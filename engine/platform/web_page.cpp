/*
 * Records and logs each request first, then hands it to the system only if the address is not
 * empty and a real display is in use.
 */
#include "engine/platform/web_page.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/log.h"

namespace engine {
namespace {
std::string& Last() {
    static std::string url;
    return url;
}
bool HasRealDisplay() {
    // SDL gives null until its video part is running, which counts as no display.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}
}  // namespace

void WebPage::Open(const std::string& url) {
    Last() = url;
    Log::Info("Opening web page ", url);
    if (url.empty() || !HasRealDisplay()) return;
    if (SDL_OpenURL(url.c_str()) != 0)
        Log::Warning("The web page ", url, " could not be opened: ", SDL_GetError());
}

const std::string& WebPage::LastRequested() {
    // This is the live string, not a copy: the next Open or ClearLastRequested changes what the
    // caller's reference shows.
    return Last();
}
void WebPage::ClearLastRequested() {
    Last().clear();
}

}  // namespace engine
