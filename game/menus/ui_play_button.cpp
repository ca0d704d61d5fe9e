#include "game/menus/ui_play_button.h"

#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "game/menus/ui_game_mode_panel_controller.h"
#include "game/popups/story_screen_controller.h"
#include "game/popups/ui_popup_manager.h"
#include "game/shell/scene_loader.h"

VR_REGISTER_COMPONENT(UIPlayButton);

void UIPlayButton::OnClick(const engine::PointerEventData&) {
    if (!UIGameModePanelController::IsStoryFinished()) {
        GoToStoryOrTargetScene();
        return;
    }
    UIPopupManager* popups = UIPopupManager::Instance();
    if (!popups) return;
    engine::Ref<UIPlayButton> self = this;
    popups->ShowNewGamePopup(
        [self] {
            if (UIPlayButton* button = self.Get()) button->StartNewGame();
        },
        nullptr);
}

void UIPlayButton::StartNewGame() {
    UIGameModePanelController::WipeProgress();
    GoToStoryOrTargetScene();
}

void UIPlayButton::GoToStoryOrTargetScene() {
    // A campaign opens with its prologue: until it has been told in this game, the way to the level map
    // leads through the story screens, which go on to the level map themselves.
    if (TargetScene == StoryScreenController::kNextScene && !StoryScreenController::IsToldInThisGame()) {
        Lock();
        SceneLoader::Instance()->LoadLevel(StoryScreenController::kSceneName, false);
        return;
    }
    GoToTargetScene();
}
