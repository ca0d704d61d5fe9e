#pragma once
// The main menu's play button: a scene-change button that, once the whole story has been played to
// its end, first asks whether to start a new game. On yes the progress is wiped and the target scene
// loads; on no nothing changes. A game whose prologue has not been told yet goes through the story
// screens on its way to the level map.
#include "game/menus/ui_goto_scene_button.h"

class UIPlayButton : public UIGotoSceneButton {
    VR_COMPONENT(UIPlayButton)
public:
    // The yes of the new-game question: wipe the progress, lock, load the target scene.
    void StartNewGame();

protected:
    void OnClick(const engine::PointerEventData& eventData) override;

private:
    // The target scene, or the story screens first when the target is the level map and this game's
    // prologue has not been told yet.
    void GoToStoryOrTargetScene();
};
