/*
 * Turns pointer events on this object into on and off calls to the input controller. Awake hooks
 * the pointer area, whose down and up events both end in Press, and Press picks the setter by
 * pedal kind. The controller is looked up at each press, so while it is unset the pedal does
 * nothing.
 */
#include "game/hud/ui_pedal_button.h"

#include "engine/ui/pointer_area.h"
#include "game/rover/input_controller.h"

VR_REGISTER_COMPONENT(UIPedalButton);

void UIPedalButton::Fields(engine::FieldVisitor& v) {
    v("_inputController", _inputController);
    v("_pedal", _pedal);
}

void UIPedalButton::Awake() {
    engine::PointerArea* area = GetComponent<engine::PointerArea>();
    // An area already on the object is reused; one is added only when there is none.
    if (!area) area = gameObject().AddComponent<engine::PointerArea>();
    area->onPointerDown.Subscribe([this](const engine::PointerEventData&) { Press(true); });
    area->onPointerUp.Subscribe([this, area](const engine::PointerEventData&) {
        if (!area->isPressed()) Press(false);  // another finger may still hold the pedal
    });
}

void UIPedalButton::Press(bool state) {
    InputController* input = _inputController.Get();
    if (!input) return;
    switch (_pedal) {
        case Pedal::Gas:
            input->SetGas(state);
            break;
        case Pedal::Break:
            input->SetBreak(state);
            break;
        case Pedal::Turbo:
            input->SetTurbo(state);
            break;
        case Pedal::Back:
            input->SetBack(state);
            break;
        case Pedal::Forward:
            input->SetFrw(state);
            break;
    }
}
