/*
 * Plays the story screens in order behind a black curtain, then leaves for the next scene. Start
 * shows the first screen, and each screen reports back through AnimationFinished and TextFinished.
 * When both reports are in, TryShowNext darkens the curtain, swaps the screens behind it and
 * clears it again. Once the first screen is up, _currentScreenIndex is the index of the next
 * screen, one ahead of the visible one.
 */
#include "game/popups/story_screen_controller.h"

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "game/data/progress_manager.h"
#include "game/shell/scene_loader.h"

VR_REGISTER_COMPONENT(StoryScreenController);

bool StoryScreenController::IsToldInThisGame() {
    return ProgressManager::Instance()->GetInt(kStoryToldKey, 0) == 1;
}

void StoryScreenController::Fields(engine::FieldVisitor& v) {
    v("_transitionTime", _transitionTime);
    v("_background", _background);
    v("_screens", _screens);
    v("_skipButton", _skipButton);
}

void StoryScreenController::Awake() {
    if (engine::GameObject* skip = _skipButton.Get()) {
        if (auto* button = skip->GetComponent<engine::Button>())
            button->onClick.Subscribe([this] { GotoMenu(); });
    }
}

void StoryScreenController::Start() {
    ShowFirstScreen();
    if (engine::GameObject* skip = _skipButton.Get())
        skip->SetActive(engine::Prefs::GetInt(kStoryWatchedKey, 0) == 1);
}

bool StoryScreenController::CurtainShown() const {
    const engine::Image* curtain = _background.Get();
    return curtain && curtain->gameObject().activeSelf() && curtain->color.a > 0;
}

void StoryScreenController::ShowOnly(int index) {
    for (std::size_t i = 0; i < _screens.size(); ++i) {
        if (engine::GameObject* screen = _screens[i].Get()) screen->SetActive(static_cast<int>(i) == index);
    }
}

void StoryScreenController::ShowFirstScreen() {
    // With an empty list 0 >= 0 holds, so the story ends at once.
    if (_currentScreenIndex >= static_cast<int>(_screens.size())) {
        GotoMenu();
        return;
    }
    if (_currentScreenIndex != 0) return;
    if (engine::Image* curtain = _background.Get()) {
        curtain->gameObject().SetActive(true);
        // Starts opaque, so the first screen fades in from black.
        curtain->color = engine::Color{0, 0, 0, 1};
    }
    ShowOnly(0);
    _currentScreenIndex = 1;
    FadeCurtain(0, nullptr);
}

void StoryScreenController::AnimationFinished() {
    _animationIsFinished = true;
    engine::Log::Info("Finish story item animation");
    TryShowNext();
}

void StoryScreenController::TextFinished() {
    _textIsFinished = true;
    engine::Log::Info("Finish story item text");
    TryShowNext();
}

void StoryScreenController::TryShowNext() {
    // Whichever report comes first only sets its flag; the second one gets past this line.
    if (!_animationIsFinished || !_textIsFinished) return;
    // Cleared so the next screen has to send both reports anew.
    _animationIsFinished = false;
    _textIsFinished = false;
    // With two screens the index is 1 while the first shows and 2 while the second does, so the
    // second one's reports end the story.
    if (_currentScreenIndex >= static_cast<int>(_screens.size())) {
        GotoMenu();
        return;
    }
    if (_currentScreenIndex == 0) return;
    if (engine::Image* curtain = _background.Get()) {
        curtain->gameObject().SetActive(true);
        // The last fade-out switched the curtain off, so it is switched on again, fully clear,
        // before it darkens.
        curtain->color = engine::Color{0, 0, 0, 0};
    }
    // The swap waits for the fade to complete, when the curtain is opaque and hides the change.
    FadeCurtain(1, [this] {
        ShowOnly(_currentScreenIndex);
        ++_currentScreenIndex;
        FadeCurtain(0, nullptr);
    });
}

void StoryScreenController::FadeCurtain(float to, std::function<void()> done) {
    engine::Image* curtain = _background.Get();
    // Without a curtain the follow-up runs immediately, so the screens still advance.
    if (!curtain) {
        if (done) done();
        return;
    }
    // Two running tweens would both write the curtain's alpha, so the old one goes first.
    if (_curtainTween != 0) gameObject().world().Tweens().Cancel(_curtainTween);
    engine::Ref<StoryScreenController> self(this);
    _curtainTween = engine::Tween::Float(
                        curtain->color.a, to, _transitionTime,
                        [self](float a) {
                            if (auto* story = self.Get()) story->SetCurtainAlpha(a);
                        },
                        this)
                        .OnComplete([self, to, done = std::move(done)] {
                            auto* story = self.Get();
                            if (!story) return;
                            // Cleared before done runs, because done may start another fade and
                            // store its id here; clearing afterwards would lose that id.
                            story->_curtainTween = 0;
                            if (to <= 0) {
                                if (engine::Image* c = story->_background.Get())
                                    c->gameObject().SetActive(false);
                            }
                            if (done) done();
                        })
                        .id();
}

void StoryScreenController::SetCurtainAlpha(float alpha) {
    if (engine::Image* curtain = _background.Get()) curtain->color.a = alpha;
}

void StoryScreenController::GotoMenu() {
    // The skip button may be pressed while the last screen is ending; the second call stops here.
    if (_finished) return;
    _finished = true;
    engine::Prefs::SetInt(kStoryWatchedKey, 1);
    ProgressManager::Instance()->SetInt(kStoryToldKey, 1);
    SceneLoader::Instance()->LoadLevel(kNextScene, true);
}
