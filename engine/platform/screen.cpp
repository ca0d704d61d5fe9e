/*
 * Keeps one process-wide record of the window's size, safe area, sleep wish and pending
 * screenshots, which the static methods read and change. SetSize only records what it is told; it
 * does not resize the window. The fullscreen choice lives in the preference store instead, so it
 * can be set before a window is attached and takes effect when AttachWindow runs.
 */
#include "engine/platform/screen.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/core/prefs.h"

namespace engine {
namespace {
const char* const kFullscreenKey = "Fullscreen";
struct ScreenState {
    int width = 1280, height = 720;
    bool customSafeArea = false;
    Rect safeArea{0, 0, 1280, 720};
    bool neverSleep = false;
    SDL_Window* window = nullptr;
    std::vector<std::string> screenshots;
};
ScreenState& S() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}
Rect Screen::safeArea() {
    // Without a custom area the answer is built from the current size, so it follows SetSize; a
    // custom one stays as given until it is replaced or reset.
    return S().customSafeArea ? S().safeArea : Rect{0, 0, float(S().width), float(S().height)};
}
void Screen::SetSize(int width, int height) {
    S().width = width;
    S().height = height;
}
void Screen::SetSafeArea(Rect area) {
    S().customSafeArea = true;
    S().safeArea = area;
}
void Screen::SetNeverSleep(bool neverSleep) {
    S().neverSleep = neverSleep;
    // Before SDL's video part is running, the wish is only recorded.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (neverSleep)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
}
bool Screen::fullScreen() {
    return Prefs::GetInt(kFullscreenKey, 0) != 0;
}

void Screen::SetFullScreen(bool fullScreen) {
    Prefs::SetInt(kFullscreenKey, fullScreen ? 1 : 0);
    if (S().window) SDL_SetWindowFullscreen(S().window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Screen::AttachWindow(SDL_Window* window) {
    S().window = window;
    // A stored "off" needs no call here: the window is left in the mode it arrived in.
    if (window && fullScreen()) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Screen::ResetSafeArea() {
    S().customSafeArea = false;
}
bool Screen::neverSleep() {
    return S().neverSleep;
}

bool Screen::OpenURL(const std::string& url) {
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web || url.find_first_of(" \t\r\n\"'`") != std::string::npos) {
        Log::Warning("Refusing to open \"", url, "\": only http and https addresses are opened");
        return false;
    }
    // The variable's presence counts, not its value; the caller is told the address was opened.
    if (SDL_getenv("VR_NO_URL_OPEN")) {
        Log::Info("Would open ", url);
        return true;
    }
    return SDL_OpenURL(url.c_str()) == 0;
}

void Screen::CaptureScreenshot(const std::string& path) {
    S().screenshots.push_back(path);
}

std::vector<std::string> Screen::TakeScreenshotRequests() {
    std::vector<std::string> out;
    // The swap hands over the requests in the order they were made and leaves the list empty, so
    // each is returned once.
    out.swap(S().screenshots);
    return out;
}

}  // namespace engine
