/*
 * Compares width / height with the border once, in Awake, and overrides the anchored position when
 * the screen is narrow enough.
 */
#include "game/shell/screen_layout_fitter.h"

#include "engine/core/registry.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"

VR_REGISTER_COMPONENT(ScreenLayoutFitter);

void ScreenLayoutFitter::Fields(engine::FieldVisitor& v) {
    v("_aspectBorder", _aspectBorder);
    v("_narrowPosition", _narrowPosition);
}

void ScreenLayoutFitter::Awake() {
    auto* rect = GetComponent<engine::RectTransform>();
    const int h = engine::Screen::height();
    // With the default border 1.5, 1536 x 2048 gives 0.75 and moves the element; 1920 x 1080 gives
    // 1.78 and leaves it.
    if (rect && h > 0 && float(engine::Screen::width()) / float(h) <= _aspectBorder) {
        rect->SetAnchoredPosition(_narrowPosition);
    }
}
