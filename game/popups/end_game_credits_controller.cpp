/*
 * Scrolls the credits roll in real time, waits a moment and then loads the next scene. Update
 * first raises _travelled up to Travel and after that raises _pause up to _endPause. The home
 * button can cut either phase short, and _finished lets only the first exit load the scene.
 */
#include "game/popups/end_game_credits_controller.h"

#include <algorithm>

#include "engine/core/time.h"
#include "game/shell/scene_loader.h"
#include "game/shell/sound_manager.h"

VR_REGISTER_COMPONENT(EndGameCreditsController);

void EndGameCreditsController::Fields(engine::FieldVisitor& v) {
    v("_roll", _roll);
    v("_homeButton", _homeButton);
    v("_music", _music);
    v("_speed", _speed);
    v("_endPause", _endPause);
    v("_nextScene", _nextScene);
}

void EndGameCreditsController::Awake() {
    if (auto* b = _homeButton.Get()) b->onClick.Subscribe([this] { GotoMenu(); });
}

void EndGameCreditsController::Start() {
    if (_music) SoundManager::Instance()->PlayMusic(_music);
    if (auto* roll = _roll.Get()) roll->SetAnchoredPosition({roll->anchoredPosition().x, 0});
}

// The roll has to cross the parent's height plus its own: a parent 800 high and a roll 2000 high
// give 2800 units. Without a parent rect only the roll's height counts.
float EndGameCreditsController::Travel() const {
    const engine::RectTransform* roll = _roll.Get();
    if (!roll) return 0;
    float screen = 0;
    if (engine::GameObject* parent = roll->gameObject().parent()) {
        if (auto* rect = parent->GetComponent<engine::RectTransform>()) screen = rect->size().y;
    }
    return screen + roll->size().y;
}

float EndGameCreditsController::RollProgress() const {
    const float travel = Travel();
    // No distance to cover counts as done, which also avoids dividing by zero.
    return travel <= 0 ? 1.0f : std::clamp(_travelled / travel, 0.0f, 1.0f);
}

void EndGameCreditsController::Update() {
    if (_finished) return;
    const float dt = engine::Time::unscaledDeltaTime();
    if (_travelled < Travel()) {
        // Capped so the last step lands exactly on the end; the next frame then fails the test
        // above and starts the pause.
        _travelled = std::min(Travel(), _travelled + _speed * dt);
        if (auto* roll = _roll.Get()) roll->SetAnchoredPosition({roll->anchoredPosition().x, _travelled});
        return;
    }
    _pause += dt;
    if (_pause >= _endPause) GotoMenu();
}

void EndGameCreditsController::GotoMenu() {
    if (_finished) return;
    _finished = true;
    SceneLoader::Instance()->LoadLevel(_nextScene, false);
}
