/*
 * Routes clicks on two mode buttons to scene loads. A free ride click loads the hangar directly,
 * while a story click matters here only when the story is finished: it asks through a popup, and
 * the yes wipes the record, locks the panel and loads the story scene. The lock makes both click
 * handlers and Hide do nothing until the panel is unlocked or enabled again.
 */
#include "game/menus/ui_game_mode_panel_controller.h"

#include "engine/core/registry.h"
#include "game/data/gameplay_context.h"
#include "game/data/progress_manager.h"
#include "game/menus/ui_base_button.h"
#include "game/menus/ui_play_button.h"
#include "game/popups/ui_popup_manager.h"
#include "game/shell/scene_loader.h"

VR_REGISTER_COMPONENT(UIGameModePanelController);

// Missing keys read as 0, so a fresh record counts as unfinished, and so does one where only one
// of the two keys is 1.
bool UIGameModePanelController::IsStoryFinished() {
    ProgressManager* progress = ProgressManager::Instance();
    return progress->GetInt(kGameoverKey, 0) == 1 && progress->GetInt(kLastDialogShowedKey, 0) == 1;
}

void UIGameModePanelController::WipeProgress() {
    ProgressManager* progress = ProgressManager::Instance();
    progress->ResetProgress();
    progress->DeleteKey(kGameoverKey);
    progress->DeleteKey(kLastDialogShowedKey);
    // The remembered rover and level belonged to the old record: the first ones of the new story take
    // their place, instead of a rover that is locked again.
    GameplayContext::Reset();
}

void UIGameModePanelController::Show() {
    gameObject().SetActive(true);
}

void UIGameModePanelController::Hide() {
    // A locked panel stays visible, so it does not vanish while the scene load it started is under
    // way.
    if (!_isLocked) gameObject().SetActive(false);
}

void UIGameModePanelController::OnEnable() {
    _isLocked = false;
}

void UIGameModePanelController::Start() {
    if (UIBaseButton* story = _storyModeButton.Get()) {
        _storySubscription =
            story->OnClickEvent.Subscribe([this](const engine::PointerEventData&) { OnStoryClicked(); });
    }
    if (UIBaseButton* freeride = _freerideModeButton.Get()) {
        _freerideSubscription = freeride->OnClickEvent.Subscribe(
            [this](const engine::PointerEventData&) { OnFreerideClicked(); });
    }
}

void UIGameModePanelController::OnDestroy() {
    if (UIBaseButton* story = _storyModeButton.Get()) story->OnClickEvent.Unsubscribe(_storySubscription);
    if (UIBaseButton* freeride = _freerideModeButton.Get())
        freeride->OnClickEvent.Unsubscribe(_freerideSubscription);
}

void UIGameModePanelController::OnStoryClicked() {
    if (_isLocked || !IsStoryFinished()) return;
    // A play button asks the new-game question itself; asking here as well would open the popup twice.
    if (dynamic_cast<UIPlayButton*>(_storyModeButton.Get())) return;
    UIPopupManager* popups = UIPopupManager::Instance();
    if (!popups) return;
    // The popup's callback may run after this panel is gone, so it holds a checked reference
    // rather than `this`.
    engine::Ref<UIGameModePanelController> self = this;
    popups->ShowNewGamePopup(
        [self] {
            if (UIGameModePanelController* panel = self.Get()) panel->StartNewGame();
        },
        nullptr);
}

void UIGameModePanelController::StartNewGame() {
    // The wipe comes before the load request, so the story scene is requested only once the old
    // record and selections are cleared.
    WipeProgress();
    Lock();
    SceneLoader::Instance()->LoadLevel(kStoryScene, false);
}

void UIGameModePanelController::OnFreerideClicked() {
    if (_isLocked) return;
    SceneLoader::Instance()->LoadLevel(kHangarScene, false);
}
