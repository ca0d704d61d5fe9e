#include "game/shell/wide_screen_fitter.h"

#include "engine/core/registry.h"
#include "engine/platform/screen.h"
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
    if (!rect || h <= 0 || float(engine::Screen::width()) / float(h) < _targetAspectAndroid) return;
    // Left edge offset = left border, right edge offset = minus the right border.
    const float left = _borderLeftAndroid, right = -_borderRightAndroid;
    const float width = right - left;
    engine::Vec2 size = rect->sizeDelta();
    engine::Vec2 position = rect->anchoredPosition();
    rect->SetSizeDelta({width, size.y});
    rect->SetAnchoredPosition({left + width * rect->pivot().x, position.y});
}
