#pragma once
// Immediate-mode text for developer tools: whatever is asked for during a frame is drawn over
// everything else at the end of that frame and then forgotten. Positions are window pixels from the
// top left.
#include <string_view>

#include "engine/core/math.h"
#include "engine/platform/screen.h"

namespace engine {

class DebugOverlay {
public:
    static void Text(float x, float y, std::string_view text, Color color = Color::White(),
                     int fontSize = 16);
    // A filled box with text wrapped inside it.
    static void Box(const Rect& box, std::string_view text, Color background = {0, 0, 0, 0.6f},
                    Color textColor = Color::White(), int fontSize = 16);
    // The renderer's own frame-time line ("16.7 ms (60 FPS)") in the top left corner.
    static void SetFrameTimeVisible(bool visible);
    static bool frameTimeVisible();

    struct Item {
        Rect box;  // width 0: plain text at (x, y)
        std::string text;
        Color color, background;
        int fontSize = 16;
    };
    // What the frame has asked for so far; the renderer draws it and then calls Clear.
    static const Item* Items(int& count);
    static void Clear();
};

}  // namespace engine
