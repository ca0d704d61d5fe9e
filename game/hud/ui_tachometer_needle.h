#pragma once
// Turns the tachometer's needle with its slider: the slider's minimum points the needle at
// _zeroAngle, its maximum at _fullAngle (degrees, counter-clockwise from +x).
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"

class UITachometerNeedle : public engine::Component {
    VR_COMPONENT(UITachometerNeedle)
public:
    void Fields(engine::FieldVisitor& v) override {
        v("_slider", _slider);
        v("_needle", _needle);
        v("_zeroAngle", _zeroAngle);
        v("_fullAngle", _fullAngle);
    }
    void Start() override;
    void OnDestroy() override;

private:
    void Turn();

    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::GameObject> _needle;
    float _zeroAngle = 225;
    float _fullAngle = -45;
    engine::Subscription _subscription = 0;
};
