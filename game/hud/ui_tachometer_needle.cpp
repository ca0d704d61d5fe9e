/*
 * Subscribes to a slider's value changes and turns the needle on each one, with one extra turn in
 * Start for the value the slider already has.
 */
#include "game/hud/ui_tachometer_needle.h"

#include "engine/ui/slider.h"

VR_REGISTER_COMPONENT(UITachometerNeedle);

void UITachometerNeedle::Start() {
    if (engine::Slider* slider = _slider.Get()) {
        _subscription = slider->onValueChanged.Subscribe([this](float) { Turn(); });
    }
    Turn();
}

void UITachometerNeedle::OnDestroy() {
    if (engine::Slider* slider = _slider.Get()) slider->onValueChanged.Unsubscribe(_subscription);
}

void UITachometerNeedle::Turn() {
    engine::Slider* slider = _slider.Get();
    engine::GameObject* needle = _needle.Get();
    if (!slider || !needle) return;
    float n = slider->normalizedValue();
    // With the default angles a normalized 0.5 gives 225 - 270 * 0.5 = 90, straight up.
    needle->transform().SetLocalRotation(_zeroAngle + (_fullAngle - _zeroAngle) * n);
}
