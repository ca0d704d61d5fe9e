/*
 * Recolours a pedal's picture when its pressed state changes; repeated calls with the same value,
 * as InputController makes each frame, do nothing.
 */
#include "game/rover/pedal_controller.h"

#include "engine/ui/image.h"

VR_REGISTER_COMPONENT(PedalController);

void PedalController::SetPressed(bool value) {
    if (value == _value) return;
    _value = value;
    if (_image) _image->color = value ? _pressedColor : _idleColor;
}

void PedalController::Fields(engine::FieldVisitor& v) {
    v("_image", _image);
    v("_idleColor", _idleColor);
    v("_pressedColor", _pressedColor);
}
