#pragma once
// A button that loads `TargetScene` through the scene loader (with the loading screen when `UseLoader`
// is set). Taps are ignored while a scene change runs; after its own tap the button locks itself, so
// a second tap cannot start a second load.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/button.h"

class UIShellPlayButton : public engine::Component {
    VR_COMPONENT(UIShellPlayButton)
public:
    std::string TargetScene = "Level_Desert";
    bool UseLoader = true;

    void Fields(engine::FieldVisitor& v) override {
        v("TargetScene", TargetScene);
        v("UseLoader", UseLoader);
    }
    void Awake() override;
    void OnDestroy() override;

    void OnClick();
    bool IsLocked() const { return _isLocked; }

private:
    engine::Ref<engine::Button> _button;
    engine::Subscription _clickSubscription = 0;
    bool _isLocked = false;
};
