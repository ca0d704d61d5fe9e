/*
 * Turns a click into a load of the configured scene, locking the button before the load is
 * requested.
 */
#include "game/menus/ui_goto_scene_button.h"

#include "engine/core/registry.h"
#include "game/shell/scene_loader.h"

VR_REGISTER_COMPONENT(UIGotoSceneButton);

void UIGotoSceneButton::OnClick(const engine::PointerEventData&) {
    GoToTargetScene();
}

void UIGotoSceneButton::GoToTargetScene() {
    Lock();
    SceneLoader::Instance()->LoadLevel(TargetScene, UseLoader);
}
