/*
 * Hands the button's chosen address to the platform's URL opener on a click.
 */
#include "game/menus/ui_goto_url_button.h"

#include "engine/core/registry.h"
#include "engine/platform/screen.h"

VR_REGISTER_COMPONENT(UIGotoUrlButton);

void UIGotoUrlButton::OnClick(const engine::PointerEventData&) {
    engine::Screen::OpenURL(TargetUrl());
}
