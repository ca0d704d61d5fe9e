#include "engine/render/debug_overlay.h"

#include <string>
#include <vector>

namespace engine {
namespace {

// Items keep their strings between frames, so a tool that writes the same lines every frame does not
// allocate once the buffers have grown.
struct OverlayState {
    std::vector<DebugOverlay::Item> items;
    int used = 0;
    bool frameTime = false;
};
OverlayState& S() {
    static OverlayState s;
    return s;
}
constexpr int kMaxItems = 512;  // a tool that never gets drawn cannot grow this for ever

DebugOverlay::Item* Next() {
    auto& s = S();
    if (s.used >= kMaxItems) return nullptr;
    if (s.used == static_cast<int>(s.items.size())) s.items.emplace_back();
    return &s.items[static_cast<size_t>(s.used++)];
}

}  // namespace

void DebugOverlay::Text(float x, float y, std::string_view text, Color color, int fontSize) {
    if (Item* item = Next()) {
        item->box = {x, y, 0, 0};
        item->text.assign(text);
        item->color = color;
        item->background = Color::Clear();
        item->fontSize = fontSize;
    }
}

void DebugOverlay::Box(const Rect& box, std::string_view text, Color background, Color textColor,
                       int fontSize) {
    if (Item* item = Next()) {
        item->box = box;
        item->text.assign(text);
        item->color = textColor;
        item->background = background;
        item->fontSize = fontSize;
    }
}

void DebugOverlay::SetFrameTimeVisible(bool visible) {
    S().frameTime = visible;
}
bool DebugOverlay::frameTimeVisible() {
    return S().frameTime;
}

const DebugOverlay::Item* DebugOverlay::Items(int& count) {
    count = S().used;
    return S().items.data();
}

void DebugOverlay::Clear() {
    S().used = 0;
}

}  // namespace engine
