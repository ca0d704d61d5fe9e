#pragma once
// A text area that scrolls down by itself without end: from the top, `_speed` of the normalized
// position per second, and back to the top once it has reached the bottom.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/scroll_rect.h"

class UIAutoScrollController : public engine::Component {
    VR_COMPONENT(UIAutoScrollController)
public:
    void Fields(engine::FieldVisitor& v) override {
        v("_scroll", _scroll);
        v("_speed", _speed);
    }
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::ScrollRect> _scroll;
    float _speed = 0.05f;
};
