/*
 * Adds speed times frame time to the angle, so the turning rate does not depend on the frame rate.
 */
#include "game/menus/ui_rotation_tween.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"

VR_REGISTER_COMPONENT(UIRotationTween);

void UIRotationTween::Update() {
    transform().SetLocalRotation(transform().localRotation() + _rotationSpeed * engine::Time::deltaTime());
}
