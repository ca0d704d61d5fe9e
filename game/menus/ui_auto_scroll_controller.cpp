/*
 * Scrolls a text area down a little each frame and jumps back to the top at the end.
 */
#include "game/menus/ui_auto_scroll_controller.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"

VR_REGISTER_COMPONENT(UIAutoScrollController);

void UIAutoScrollController::Start() {
    if (engine::ScrollRect* scroll = _scroll.Get()) scroll->SetVerticalNormalizedPosition(1);
}

void UIAutoScrollController::Update() {
    engine::ScrollRect* scroll = _scroll.Get();
    if (!scroll) return;
    // 1 is the top and 0 the bottom, so at the default speed a pass takes 20 seconds.
    const float position = scroll->verticalNormalizedPosition() - _speed * engine::Time::deltaTime();
    scroll->SetVerticalNormalizedPosition(position <= 0 ? 1.0f : position);
}
