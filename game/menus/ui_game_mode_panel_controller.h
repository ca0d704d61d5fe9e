#pragma once
// The main menu's two ways into the game: story mode and free ride (straight to the hangar with the
// last rover and level). Once the whole story has been played to its end ("Gameover" and
// "LastDialogShowed" both 1), story mode first asks whether to start a new game; yes wipes the
// progress and starts the story from its first screen, and locks the panel until the scene changes.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

class UIBaseButton;

class UIGameModePanelController : public engine::Component {
    VR_COMPONENT(UIGameModePanelController)
public:
    static constexpr const char* kGameoverKey = "Gameover";
    static constexpr const char* kLastDialogShowedKey = "LastDialogShowed";
    static constexpr const char* kStoryScene = "StoryScreen";
    static constexpr const char* kHangarScene = "HangarMenu";

    // Both keys hold 1: the last level was completed and the closing dialog was shown.
    static bool IsStoryFinished();
    // A new, empty progress record without the two end-of-story keys; the selections start afresh.
    static void WipeProgress();

    void Show();
    void Hide();
    void Lock() { _isLocked = true; }
    void Unlock() { _isLocked = false; }
    bool IsLocked() const { return _isLocked; }
    // The yes of the new-game question.
    void StartNewGame();

    void Fields(engine::FieldVisitor& v) override {
        v("_storyModeButton", _storyModeButton);
        v("_freerideModeButton", _freerideModeButton);
    }
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnStoryClicked();
    void OnFreerideClicked();

    engine::Ref<UIBaseButton> _storyModeButton;
    engine::Ref<UIBaseButton> _freerideModeButton;
    bool _isLocked = false;
    engine::Subscription _storySubscription = 0;
    engine::Subscription _freerideSubscription = 0;
};
