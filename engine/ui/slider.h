#pragma once
// A value between minValue and maxValue, shown by a fill rectangle that grows from one end and a
// handle that sits at the value; dragging on the slider (or tapping it) sets the value. With
// wholeNumbers the value snaps to whole numbers (segmented gauges). onValueChanged is raised when the
// value actually changes.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/render/named_enum.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
VR_NAMED_ENUM(SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom");

class Slider : public Component,
               public PointerDownHandler,
               public DragHandler,
               public InitializePotentialDragHandler {
    VR_COMPONENT(Slider)
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;    // its anchors follow the value
    Ref<RectTransform> handleRect;  // its anchors sit at the value; its parent is the area it slides in

    Event<float> onValueChanged;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override { UpdateVisuals(); }

    float value() const { return Clamp(_value); }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnInitializePotentialDrag(const PointerEventData&) override {}

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(Vec2 screen);
    RectTransform* ClickRect() const;
    float _value = 0;
    float _handleOffset = 0;  // where on the handle the finger holds it, so the handle does not jump
};

}  // namespace engine
