/*
 * Sits outside the header, which only forward-declares WheelController.
 */
#include "game/rover/axis_controller_base.h"

#include "game/rover/wheel_controller.h"

void AxisControllerBase::NoteDriving(bool driving) {
    if (WheelController* wheel = _wheel.Get()) wheel->SetAcceleration(driving);
}
