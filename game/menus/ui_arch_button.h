#pragma once
// The arched button of the menus' corners; it behaves exactly like a simple button.
#include "game/menus/ui_base_button.h"

class UIArchButton : public UIBaseButton {
    VR_COMPONENT(UIArchButton)
protected:
    void OnClick(const engine::PointerEventData&) override {}
};
