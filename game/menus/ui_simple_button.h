#pragma once
// A button with no action of its own: the click event, the click sound and whatever its listeners do.
#include "game/menus/ui_base_button.h"

class UISimpleButton : public UIBaseButton {
    VR_COMPONENT(UISimpleButton)
protected:
    void OnClick(const engine::PointerEventData&) override {}
};
