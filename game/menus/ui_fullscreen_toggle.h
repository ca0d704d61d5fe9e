#pragma once
// The options' fullscreen switch: a tap toggles between a window and the whole screen. It shows the
// choice ("On" on green, "Off" on gray), also when F11 or Alt+Enter changed it while it is shown. The
// choice is kept under "Fullscreen" in the preferences and applied again at the next start.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

class UIFullscreenToggle : public engine::Component {
    VR_COMPONENT(UIFullscreenToggle)
public:
    void Fields(engine::FieldVisitor& v) override {
        v("_onLabel", _onLabel);
        v("_offLabel", _offLabel);
        v("_onSprite", _onSprite);
        v("_offSprite", _offSprite);
    }
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    void Toggle();

private:
    void Show(bool fullScreen);

    engine::Ref<engine::GameObject> _onLabel;
    engine::Ref<engine::GameObject> _offLabel;
    std::string _onSprite;
    std::string _offSprite;
    engine::Ref<engine::Button> _button;
    engine::Subscription _clickSubscription = 0;
    bool _shown = false;
};
