/*
 * Watches the current rover and plays a clip when something changes. Awake hooks the session, and
 * each spawn moves the crush subscription to the new rover. FixedUpdate then compares this step's
 * turbo state and vertical speed with those kept from the step before, and LandingVolume turns the
 * speed change into a volume.
 */
#include "game/world/run_sound_controller.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/rover/rover_controller.h"
#include "game/shell/sound_manager.h"
#include "game/world/gameplay_controller.h"
#include "game/world/gameplay_session.h"

VR_REGISTER_COMPONENT(RunSoundController);

void RunSoundController::Fields(engine::FieldVisitor& v) {
    v("_bangSound", _bangSound);
    v("_landingSound", _landingSound);
    v("_turboSound", _turboSound);
    v("_levelCompleteSound", _levelCompleteSound);
    v("_levelFailedSound", _levelFailedSound);
    v("_hardLandingSpeed", _hardLandingSpeed);
    v("_loudLandingSpeed", _loudLandingSpeed);
    v("_landingInterval", _landingInterval);
}

void RunSoundController::Awake() {
    GameplaySession& session = GameplaySession::Current();
    _spawnSubscription = session.WhenRoverSpawned([this](GameplayController&, RoverController& rover) {
        // One field holds the crush subscription, so the old rover must be released before it is
        // overwritten.
        if (RoverController* old = _rover.Get()) old->OnRoverCrushed.Unsubscribe(_crushSubscription);
        _rover = &rover;
        // Starting from rest keeps the old rover's fall from counting as the new one's landing.
        _lastVerticalSpeed = 0;
        _turboWasOn = false;
        _crushSubscription = rover.OnRoverCrushed.Subscribe([this] { Play(_bangSound); });
    });
    _finishSubscription = session.OnRunFinished.Subscribe(
        [this](std::int32_t, std::int32_t, GameResult result) { OnRunFinished(result); });
}

void RunSoundController::OnDestroy() {
    GameplaySession& session = GameplaySession::Current();
    session.OnRoverSpawned.Unsubscribe(_spawnSubscription);
    session.OnRunFinished.Unsubscribe(_finishSubscription);
    if (RoverController* rover = _rover.Get()) rover->OnRoverCrushed.Unsubscribe(_crushSubscription);
}

float RunSoundController::LandingVolume(float fallSpeedBefore, float verticalSpeedAfter) const {
    // Falling speeds are negative: with a threshold of 4.5, a fall at -3 is silent.
    if (fallSpeedBefore > -_hardLandingSpeed) return 0;
    const float change = verticalSpeedAfter - fallSpeedBefore;
    // Stopped (or bounced) within the step: most of the fall was taken by the ground.
    if (change < 0.6f * -fallSpeedBefore) return 0;
    // The floor keeps the division valid when both speeds are set equal.
    const float span = std::max(_loudLandingSpeed - _hardLandingSpeed, 0.01f);
    // With the defaults, going from -8 to 0 is a change of 8 and gives 0.35 + 0.65 * 3.5 / 7.5,
    // about 0.65. A change below the hard speed, such as -5 to -1.5, is held at 0.35.
    return std::clamp(0.35f + 0.65f * (change - _hardLandingSpeed) / span, 0.35f, 1.0f);
}

void RunSoundController::FixedUpdate() {
    RoverController* rover = _rover.Get();
    if (!rover || GameplayController::State() != GameplayState::Play) return;
    _sinceLanding += engine::Time::fixedDeltaTime();

    const bool turbo = rover->IsConsumingTurbo();
    // Sounds on the step the turbo comes on, not while it stays on.
    if (turbo && !_turboWasOn) Play(_turboSound);
    _turboWasOn = turbo;

    const auto* body = rover->GetComponent<engine::Rigidbody2D>();
    if (!body) return;
    const float vy = body->velocity().y;
    const float volume = LandingVolume(_lastVerticalSpeed, vy);
    if (volume > 0 && _sinceLanding >= _landingInterval) {
        Play(_landingSound, volume);
        _sinceLanding = 0;
        ++_playedLandings;
    }
    // Stored after the comparison, even when no thump played, so the next step measures from here.
    _lastVerticalSpeed = vy;
}

void RunSoundController::OnRunFinished(GameResult result) {
    // Every result but LevelComplete gets the failure sound.
    Play(result == GameResult::LevelComplete ? _levelCompleteSound : _levelFailedSound);
}

void RunSoundController::Play(const engine::AudioClipPtr& clip, float volumeScale) {
    if (!clip) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(clip, volumeScale);
}
