#include "game/menus/ui_start_button.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "game/data/gameplay_context.h"
#include "game/data/level_info.h"
#include "game/shell/scene_loader.h"

VR_REGISTER_COMPONENT(UIStartButton);

void UIStartButton::OnClick(const engine::PointerEventData&) {
    const LevelInfo* level = GameplayContext::Instance()->SelectedLevel();
    if (!level) {
        // Nothing to start; the button stays usable so that the player can pick a level first.
        engine::Log::Warning("Start pressed without a selected level");
        return;
    }
    Lock();
    SceneLoader::Instance()->LoadLevel(level->SceneName, true);
}
