#pragma once
// The end credits: the credits track plays and the roll scrolls up from below the screen until its last
// line has left the top; then, or when the player taps the home button, the game goes back to the main
// menu, where a new game can begin. Scrolling runs on the real clock.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

class EndGameCreditsController : public engine::Component {
    VR_COMPONENT(EndGameCreditsController)
public:
    // Leaves for `_nextScene` (once).
    void GotoMenu();
    // How far the roll has come, 0 (its top at the lower screen edge) to 1 (its end above the top).
    float RollProgress() const;
    bool Finished() const { return _finished; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    float Travel() const;

    engine::Ref<engine::RectTransform> _roll;  // anchored at the lower edge, pivot at its top
    engine::Ref<engine::Button> _homeButton;
    engine::AudioClipPtr _music;
    float _speed = 60;    // layout units per second
    float _endPause = 2;  // seconds the empty screen stays after the roll
    std::string _nextScene = "MainMenu";
    float _travelled = 0;
    float _pause = 0;
    bool _finished = false;
};
