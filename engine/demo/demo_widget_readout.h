#pragma once
// For the widget demo scene: writes what the button, slider and scroll strip report into labels, so a
// screenshot shows that clicks, drags and values arrived.
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {

class DemoWidgetReadout : public Component {
    VR_COMPONENT(DemoWidgetReadout)
public:
    Ref<Button> button;
    Ref<Slider> slider;
    Ref<ScrollRect> scroll;
    Ref<Text> clicksLabel;
    Ref<Text> sliderLabel;
    Ref<Text> scrollLabel;
    float startScroll = 0.5f;  // where the strip starts
    bool overlayLine = true;   // a developer overlay line in the lower left corner

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    void ShowSlider(float value);
    void ShowScroll();
    int _clicks = 0;
    int _drags = 0;
    bool _dragging = false;
};

}  // namespace engine
