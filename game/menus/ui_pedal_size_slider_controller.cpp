/*
 * Links a slider to the stored pedal size: Start converts the size to a slider position, and later
 * changes are converted back and written to the preferences.
 */
#include "game/menus/ui_pedal_size_slider_controller.h"

#include <algorithm>

#include "engine/core/prefs.h"
#include "engine/core/registry.h"
#include "game/rover/input_controller.h"

VR_REGISTER_COMPONENT(UIPedalSizeSliderController);

// Values outside 0 to 1 are clamped first; 0.5 gives the size midway between the two limits.
float UIPedalSizeSliderController::SizeAt(float value) {
    const float t = std::clamp(value, 0.0f, 1.0f);
    return InputController::kMinPedalSize +
           (InputController::kMaxPedalSize - InputController::kMinPedalSize) * t;
}

// The inverse of SizeAt within the limits; a stored size beyond them shows as the nearer end of
// the slider.
float UIPedalSizeSliderController::ValueOf(float size) {
    return std::clamp((size - InputController::kMinPedalSize) /
                          (InputController::kMaxPedalSize - InputController::kMinPedalSize),
                      0.0f, 1.0f);
}

void UIPedalSizeSliderController::Start() {
    engine::Slider* slider = _slider.Get();
    if (!slider) return;
    // The stored size is shown before listening, so showing it stores nothing.
    slider->SetValue(ValueOf(InputController::PedalSize()));
    _valueSubscription = slider->onValueChanged.Subscribe(
        [](float value) { engine::Prefs::SetFloat(InputController::kPedalSizeKey, SizeAt(value)); });
}

void UIPedalSizeSliderController::OnDestroy() {
    if (engine::Slider* slider = _slider.Get()) slider->onValueChanged.Unsubscribe(_valueSubscription);
}
