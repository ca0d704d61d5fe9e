#include "engine/ui/button.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace engine {

VR_REGISTER_COMPONENT(Button);

void Button::Fields(FieldVisitor& v) {
    v("interactable", interactable);
    v("transition", transition);
    v("targetGraphic", targetGraphic);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
    v("pressedScale", pressedScale);
}

void Button::Awake() {
    RequireRectTransform(gameObject());
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Button::OnDisable() {
    _fingers.clear();
    ShowState();
}

void Button::LateUpdate() {
    ShowState();
}

void Button::ShowState() {
    const bool pressed = isPressed() && interactable && isActiveAndEnabled();
    const bool tints =
        transition == ButtonTransition::ColorTint || transition == ButtonTransition::ColorTintAndScale;
    const bool scales =
        transition == ButtonTransition::Scale || transition == ButtonTransition::ColorTintAndScale;
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    if (Graphic* g = targetGraphic.Get()) {
        Color tint = Color::White();
        if (tints) tint = !interactable ? disabledColor : pressed ? pressedColor : Color::White();
        g->SetTint(tint);
    }
    if (auto* rt = gameObject().GetComponent<RectTransform>())
        rt->feedbackScale = scales && pressed ? pressedScale : 1.0f;
}

void Button::OnPointerDown(const PointerEventData& e) {
    if (std::find(_fingers.begin(), _fingers.end(), e.pointerId) == _fingers.end())
        _fingers.push_back(e.pointerId);
    ShowState();
}

void Button::OnPointerUp(const PointerEventData& e) {
    std::erase(_fingers, e.pointerId);
    ShowState();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

}  // namespace engine
