#include "game/shell/wide_screen_fitter.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

VR_REGISTER_COMPONENT(WideScreenFitter);

void WideScreenFitter::Fields(engine::FieldVisitor& v) {
    v("_targetAspectAndroid", _targetAspectAndroid);
    v("_borderLeftAndroid", _borderLeftAndroid);
    v("_borderRightAndroid", _borderRightAndroid);
    v("_targetAspectIOS", _targetAspectIOS);
    v("_borderLeftIOS", _borderLeftIOS);
    v("_borderRightIOS", _borderRightIOS);
}

void WideScreenFitter::Awake() {
    auto* rect = GetComponent<engine::RectTransform>();
    const int h = engine::Screen::height();
    if (!rect || h <= 0) return;
    const bool wide = float(engine::Screen::width()) / float(h) >= _targetAspectAndroid;
    // How far from the window's edges the element wants to be: the borders on a wide screen, and on any
    // screen past a notch or rounded corner outside the safe area. A canvas that already keeps to the
    // safe area starts that far in itself.
    float borderLeft = wide ? _borderLeftAndroid : 0.0f, borderRight = wide ? _borderRightAndroid : 0.0f;
    if (const engine::Canvas* canvas = rect->canvas()) {
        const engine::Rect covered = canvas->PixelRect(), safe = engine::Screen::safeArea();
        const float scale = canvas->PixelScale(), screenWidth = float(engine::Screen::width());
        const float startLeft = covered.x / scale,
                    startRight = (screenWidth - covered.x - covered.width) / scale;
        borderLeft = std::max(0.0f, std::max(borderLeft, safe.x / scale) - startLeft);
        borderRight =
            std::max(0.0f, std::max(borderRight, (screenWidth - safe.x - safe.width) / scale) - startRight);
    }
    if (borderLeft <= 0 && borderRight <= 0) return;
    const engine::Vec2 position = rect->anchoredPosition();
    const float anchorLeft = rect->anchorMin().x, anchorRight = rect->anchorMax().x;
    if (anchorLeft != anchorRight) {
        // Stretched across: left edge offset = left border, right edge offset = minus the right border.
        const float left = borderLeft, right = -borderRight;
        const float width = right - left;
        rect->SetSizeDelta({width, rect->sizeDelta().y});
        rect->SetAnchoredPosition({left + width * rect->pivot().x, position.y});
    } else if (anchorLeft == 0) {
        // Pinned to the left edge: moved in by the left border.
        rect->SetAnchoredPosition({position.x + borderLeft, position.y});
    } else if (anchorLeft == 1) {
        rect->SetAnchoredPosition({position.x - borderRight, position.y});
    }
    // Pinned anywhere between the edges, it keeps its place.
}
