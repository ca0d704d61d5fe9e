#pragma once
// The prologue: full-screen story screens in order. Each screen types its text while its animation
// plays; once both are done the screen fades to black and the next fades in. After the last one the
// game goes to the level map (with the loader screen). The skip button shows only once the story has
// been watched to the end before ("StoryWatched" in the preference store); a new game keeps that mark.
// A campaign opens with it: the way from the main menu to the level map leads through it until it has
// been told in the current game ("StoryTold" in the save file, gone with a new game).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

class StoryScreenController : public engine::Component {
    VR_COMPONENT(StoryScreenController)
public:
    static constexpr const char* kSceneName = "StoryScreen";
    static constexpr const char* kStoryWatchedKey = "StoryWatched";
    // In the save file: the prologue has been told in this game (a new game tells it again).
    static constexpr const char* kStoryToldKey = "StoryTold";
    static constexpr const char* kNextScene = "LevelsMenu";

    // Whether this game's prologue has been told (watched to the end or skipped).
    static bool IsToldInThisGame();

    void ShowFirstScreen();
    void TryShowNext();
    void AnimationFinished();
    void TextFinished();
    // Leaves for the level map (once; the skip button and the end of the story cannot both do it).
    void GotoMenu();

    // The screen being shown, from 0; -1 before the first.
    int CurrentScreen() const { return _currentScreenIndex - 1; }
    bool Finished() const { return _finished; }
    bool CurtainShown() const;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

private:
    void ShowOnly(int index);
    void FadeCurtain(float to, std::function<void()> done);
    void SetCurtainAlpha(float alpha);

    float _transitionTime = 1;
    int _currentScreenIndex = 0;
    bool _animationIsFinished = false;
    bool _textIsFinished = false;
    bool _finished = false;
    engine::Ref<engine::Image> _background;
    std::vector<engine::Ref<engine::GameObject>> _screens;
    engine::Ref<engine::GameObject> _skipButton;
    engine::TweenId _curtainTween = 0;
};
