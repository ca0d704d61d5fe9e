#pragma once
// A button that locks itself and loads `TargetScene` through the scene loader, with the loading screen
// when `UseLoader` is set.
#include <string>

#include "game/menus/ui_base_button.h"

class UIGotoSceneButton : public UIBaseButton {
    VR_COMPONENT(UIGotoSceneButton)
public:
    std::string TargetScene;
    bool UseLoader = false;

    void Fields(engine::FieldVisitor& v) override {
        v("TargetScene", TargetScene);
        v("UseLoader", UseLoader);
    }

protected:
    void OnClick(const engine::PointerEventData& eventData) override;
    // Lock, then load the target scene.
    void GoToTargetScene();
};
