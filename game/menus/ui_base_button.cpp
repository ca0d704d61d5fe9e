/*
 * Gates a click, then runs its shared sequence.
 */
#include "game/menus/ui_base_button.h"

#include "game/shell/scene_loader.h"
#include "game/shell/sound_manager.h"

void UIBaseButton::OnPointerClick(const engine::PointerEventData& eventData) {
    if (_isLocked || SceneLoader::Instance()->InProgress()) return;
    // A listener that locks the button here does not stop this click's sound or action.
    OnClickEvent.Invoke(eventData);
    SoundManager::Instance()->PlayButtonClick();
    OnClick(eventData);
}
