#pragma once
// A tappable element: onClick is raised when a finger goes down and comes up on it without dragging
// away. While pressed its target graphic is tinted and/or the element drawn a little smaller; a
// button that is not interactable shows the disabled tint and does not click.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/render/named_enum.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine {

enum class ButtonTransition { None = 0, ColorTint = 1, Scale = 2, ColorTintAndScale = 3 };
VR_NAMED_ENUM(ButtonTransition, "None", "ColorTint", "Scale", "ColorTintAndScale");

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
    VR_COMPONENT(Button)
public:
    bool interactable = true;
    ButtonTransition transition = ButtonTransition::ColorTint;
    Ref<Graphic> targetGraphic;  // default: the graphic on the same object
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.94f;
    // Selected with the keys or a pad (see ui_navigation.h).
    Color selectedColor{1, 0.93f, 0.62f, 1};
    float selectedScale = 1.08f;
    bool cancel = false;  // B or Escape presses it: a window's Continue or Close, a menu's Back

    Event<> onClick;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

    bool isPressed() const { return !_fingers.empty(); }
    // Clicks it as a tap would (when interactable and live).
    void Click();

private:
    void ShowState();
    std::vector<int> _fingers;  // fingers holding it down
};

}  // namespace engine
