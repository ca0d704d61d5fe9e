#pragma once
// The options' pedal size slider: from the smallest on-screen pedals (left end) to the largest (right
// end). It shows the stored size when shown and keeps every change under "PedalSize" in the
// preferences; the level's pedals take it at the start of the next run.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"

class UIPedalSizeSliderController : public engine::Component {
    VR_COMPONENT(UIPedalSizeSliderController)
public:
    void Fields(engine::FieldVisitor& v) override { v("_slider", _slider); }
    void Start() override;
    void OnDestroy() override;

    // The slider's 0..1 and the pedal size factor, both ways.
    static float SizeAt(float value);
    static float ValueOf(float size);

private:
    engine::Ref<engine::Slider> _slider;
    engine::Subscription _valueSubscription = 0;
};
