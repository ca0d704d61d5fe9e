#pragma once
// The hangar's start control: loads the selected level's scene through the loading screen.
#include "game/menus/ui_base_button.h"

class UIStartButton : public UIBaseButton {
    VR_COMPONENT(UIStartButton)
protected:
    void OnClick(const engine::PointerEventData& eventData) override;
};
