/*
 * Turns a click into a level load, guarded by the button's own lock and the loader's progress
 * state; the subscription lasts from Awake to OnDestroy.
 */
#include "game/shell/ui_shell_play_button.h"

#include "game/shell/scene_loader.h"
#include "game/shell/sound_manager.h"

VR_REGISTER_COMPONENT(UIShellPlayButton);

void UIShellPlayButton::Awake() {
    _button = GetComponent<engine::Button>();
    if (_button) _clickSubscription = _button->onClick.Subscribe([this] { OnClick(); });
}

void UIShellPlayButton::OnDestroy() {
    if (_button) _button->onClick.Unsubscribe(_clickSubscription);
}

void UIShellPlayButton::OnClick() {
    if (_isLocked || SceneLoader::Instance()->InProgress()) return;
    SoundManager::Instance()->PlayButtonClick();
    // Nothing in this class clears the lock, so each instance starts one load at most.
    _isLocked = true;
    SceneLoader::Instance()->LoadLevel(TargetScene, UseLoader);
}
