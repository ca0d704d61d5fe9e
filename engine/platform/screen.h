#pragma once
// The screen as the game sees it: size in pixels, the safe area (the part not covered by notches and
// rounded corners; the whole window on desktop), the sleep time-out and opening web addresses.
#include <string>
#include <vector>

struct SDL_Window;

#include "engine/core/math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

class Screen {
public:
    static int width();
    static int height();
    static Rect safeArea();
    static void SetSize(int width, int height);
    static void SetSafeArea(Rect area);  // for tests and device emulation; window pixels from the top left
    static void ResetSafeArea();         // back to the whole window
    // Fullscreen on the desktop (no borders, the display's own size). The choice is kept in the
    // preference store under "Fullscreen" and applied again when the host attaches its window.
    static bool fullScreen();
    static void SetFullScreen(bool fullScreen);
    static void AttachWindow(SDL_Window* window);  // the host's window, or null; headless runs attach none
    static void SetNeverSleep(bool neverSleep);
    static bool neverSleep();
    // Opens an http or https address with the system's handler; anything else is refused and logged.
    static bool OpenURL(const std::string& url);
    // Asks for a PNG of the next drawn frame at `path` (the host writes it after drawing).
    static void CaptureScreenshot(const std::string& path);
    // The host's side: the paths asked for since the last call.
    static std::vector<std::string> TakeScreenshotRequests();
};

}  // namespace engine
