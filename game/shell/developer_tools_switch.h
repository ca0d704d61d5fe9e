#pragma once
// F10 switches the developer tools on and off: the frame-time overlay, the screenshot key (P) and the
// cheat menu (F1 shows its keys). All are off in a normal start.
#include "engine/core/component.h"
#include "engine/core/ref.h"

class FramesPerSecond;
namespace Tessarin::Utilities {
class ScreenShotMaker;
}

class DeveloperToolsSwitch : public engine::Component {
    VR_COMPONENT(DeveloperToolsSwitch)
public:
    bool IsOn() const { return _on; }
    void SetOn(bool on);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    engine::Ref<FramesPerSecond> _frameTime;                         // enabled while on
    engine::Ref<Tessarin::Utilities::ScreenShotMaker> _screenshots;  // enabled while on
    engine::Ref<engine::GameObject> _cheatMenu;                      // its object is active while on
    bool _on = false;
};
