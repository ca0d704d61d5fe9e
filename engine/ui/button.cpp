/*
 * Keeps a button's look in step with its state and raises onClick. Pointer events maintain the
 * list of fingers held on it, and ShowState works out tint and scale from that list, the public
 * fields and the navigation's selection. It runs on those events and again in LateUpdate, so a
 * field changed from outside shows without a call. Taps go through Click, which refuses while the
 * button cannot act.
 */
#include "engine/ui/button.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_navigation.h"

namespace engine {

VR_REGISTER_COMPONENT(Button);

void Button::Fields(FieldVisitor& v) {
    v("interactable", interactable);
    v("transition", transition);
    v("targetGraphic", targetGraphic);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
    v("pressedScale", pressedScale);
    v("selectedColor", selectedColor);
    v("selectedScale", selectedScale);
    v("cancel", cancel);
}

void Button::Awake() {
    RequireRectTransform(gameObject());
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Button::OnEnable() {
    UiNavigation::Of(gameObject().world()).Add(*this);
}

void Button::OnDisable() {
    UiNavigation::Of(gameObject().world()).Remove(*this);
    // Dropped here so that a finger whose release never arrives does not leave the button pressed
    // once enabled again.
    _fingers.clear();
    ShowState();
}

void Button::LateUpdate() {
    ShowState();
}

void Button::ShowState() {
    const bool pressed = isPressed() && interactable && isActiveAndEnabled();
    const bool selected = !pressed && interactable && isActiveAndEnabled() &&
                          Input::lastDevice() != InputDevice::Touch &&
                          UiNavigation::Of(gameObject().world()).selected() == this;
    const bool tints =
        transition == ButtonTransition::ColorTint || transition == ButtonTransition::ColorTintAndScale;
    const bool scales =
        transition == ButtonTransition::Scale || transition == ButtonTransition::ColorTintAndScale;
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    if (Graphic* g = targetGraphic.Get()) {
        // Starts white, so a transition without tinting also clears a tint set earlier. Disabled
        // wins over pressed, and pressed over selected.
        Color tint = Color::White();
        if (tints)
            tint = !interactable ? disabledColor
                   : pressed     ? pressedColor
                   : selected    ? selectedColor
                                 : Color::White();
        g->SetTint(tint);
    }
    if (auto* rt = gameObject().GetComponent<RectTransform>()) {
        // selectedScale applies whatever the transition is: with ColorTint, pressing a selected
        // button takes it from 1.08 back to 1.
        rt->feedbackScale = scales && pressed ? pressedScale : selected ? selectedScale : 1.0f;
    }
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
    Click();
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

}  // namespace engine
