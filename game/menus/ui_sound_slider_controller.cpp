/*
 * Connects a slider to one of the sound manager's volumes, in both directions, for as long as the
 * component lives.
 */
#include "game/menus/ui_sound_slider_controller.h"

#include "engine/core/registry.h"
#include "game/shell/sound_manager.h"

VR_REGISTER_COMPONENT(UISoundSliderController);

void UISoundSliderController::Start() {
    engine::Slider* slider = _slider.Get();
    if (!slider) return;
    // Subscribed first, so the stored volume set below passes through once.
    _valueSubscription = slider->onValueChanged.Subscribe([this](float value) { ChangeValue(value); });
    SoundManager* sound = SoundManager::Instance();
    // A type other than Music reads the effects volume.
    slider->SetValue(_soundType == SoundType::Music ? sound->MusicVolume() : sound->SfxVolume());
}

void UISoundSliderController::OnDestroy() {
    // The handler captures `this`, so it must not stay on a slider that outlives this component.
    if (engine::Slider* slider = _slider.Get()) slider->onValueChanged.Unsubscribe(_valueSubscription);
}

void UISoundSliderController::ChangeValue(float value) {
    SoundManager::Instance()->ChangeVolume(_soundType, value);
}
