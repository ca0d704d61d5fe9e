#pragma once
// A volume slider (0 to 1) for the music or the effects: it shows the stored volume as soon as it is
// shown and passes every change on to the sound manager, which stores it in the preferences.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"
#include "game/shell/sound_type.h"

class UISoundSliderController : public engine::Component {
    VR_COMPONENT(UISoundSliderController)
public:
    void ChangeValue(float value);

    void Fields(engine::FieldVisitor& v) override {
        v("_slider", _slider);
        v("_soundType", _soundType);
    }
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Slider> _slider;
    SoundType _soundType = SoundType::Sfx;
    engine::Subscription _valueSubscription = 0;
};
