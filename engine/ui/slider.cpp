/*
 * Turns a value into anchor positions and finger positions back into a value. Every change goes
 * through Set, which limits the value, moves the fill and handle, and then notifies if asked. A
 * press or drag is turned into a fraction of the area the handle slides in, flipped for reversed
 * directions, and handed to SetNormalizedValue. OnPointerDown records where the handle was
 * gripped, and UpdateDrag subtracts that until the next press.
 */
#include "engine/ui/slider.h"

#include <cmath>

namespace engine {

VR_REGISTER_COMPONENT(Slider);

void Slider::Fields(FieldVisitor& v) {
    v("minValue", minValue);
    v("maxValue", maxValue);
    v("wholeNumbers", wholeNumbers);
    v("value", _value);
    v("interactable", interactable);
    v("direction", direction);
    v("fillRect", fillRect);
    v("handleRect", handleRect);
}

// Brings the loaded value into range without raising onValueChanged.
void Slider::Awake() {
    RequireRectTransform(gameObject());
    _value = Clamp(_value);
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // std::clamp needs its limits in order, so a slider with minValue above maxValue is handled by
    // sorting them here.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;  // a gauge fed 0/0 shows empty rather than garbage
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

// Compares limited values, so setting 5 on a slider already at its maximum of 1 raises nothing.
// The visuals are updated first, so listeners find the slider already showing the new value.
void Slider::Set(float v, bool notify) {
    const float before = value();
    _value = Clamp(v);
    UpdateVisuals();
    if (notify && _value != before) onValueChanged.Invoke(_value);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero; such a slider shows as empty.
    if (maxValue == minValue) return 0;
    return InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Lerp(minValue, maxValue, Clamp01(n)));
}

// Only the anchors along the sliding axis change; those across it stay as designed. At n = 0.25,
// LeftToRight fills 0..0.25 with the handle at 0.25, and RightToLeft fills 0.75..1 with the handle
// at 0.75.
void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    auto along = [&](Vec2 v, float a) {
        if (axis == 0)
            v.x = a;
        else
            v.y = a;
        return v;
    };
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
        if (reversed)
            fill->SetAnchors(along(lo, 1 - n), along(hi, 1));
        else
            fill->SetAnchors(along(lo, 0), along(hi, n));
    }
    if (RectTransform* handle = handleRect.Get()) {
        float a = reversed ? 1 - n : n;
        handle->SetAnchors(along(handle->anchorMin(), a), along(handle->anchorMax(), a));
    }
}

// Anchors are fractions of the parent's rectangle, so the finger must be measured in that same
// rectangle for the handle to land under it. The handle's parent is preferred, then the fill's,
// then the slider's own rectangle.
RectTransform* Slider::ClickRect() const {
    if (RectTransform* h = handleRect.Get(); h && h->gameObject().parent()) {
        if (auto* area = h->gameObject().parent()->GetComponent<RectTransform>()) return area;
    }
    if (RectTransform* f = fillRect.Get(); f && f->gameObject().parent()) {
        if (auto* area = f->gameObject().parent()->GetComponent<RectTransform>()) return area;
    }
    return gameObject().GetComponent<RectTransform>();
}

void Slider::OnPointerDown(const PointerEventData& e) {
    if (!interactable) return;
    // Cleared on each press, or a jump beside the handle would inherit the grip of an earlier one.
    _handleOffset = 0;
    // Pressing on the handle keeps it where it is under the finger; pressing beside it jumps to the finger.
    if (RectTransform* h = handleRect.Get()) {
        Vec2 local;
        if (h->ScreenPointToLocal(e.position, local) && h->rect().Contains(local)) {
            Rect r = h->rect();
            Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
            bool horizontal =
                direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
            _handleOffset = horizontal ? local.x - centre.x : local.y - centre.y;
            return;
        }
    }
    UpdateDrag(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (interactable) UpdateDrag(e.position);
}

void Slider::UpdateDrag(Vec2 screen) {
    RectTransform* area = ClickRect();
    if (!area) return;
    Vec2 local;
    if (!area->ScreenPointToLocal(screen, local)) return;
    Rect r = area->rect();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    // In an area from -100 to 100, a finger at 55 holding the handle 5 right of its centre gives
    // (55 - 5 + 100) / 200 = 0.75, which RightToLeft turns into 0.25. An area without size gives
    // 0.
    float n = horizontal ? (r.width > 0 ? (local.x - _handleOffset - r.x) / r.width : 0)
                         : (r.height > 0 ? (local.y - _handleOffset - r.y) / r.height : 0);
    n = Clamp01(n);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

}  // namespace engine
