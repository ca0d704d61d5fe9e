#pragma once
// The sounds of a run that belong to no single part: the bang when the rover blows up, a thump when it
// lands hard (louder the harder it lands), the whoosh when the turbo fires, and the jingle when the
// run's outcome is decided. It listens to the session and to the rover it spawned, so neither has to
// know about it. Sits on the level's gameplay object.
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/world/game_result.h"

class RoverController;

class RunSoundController : public engine::Component {
    VR_COMPONENT(RunSoundController)
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // A change of the rover's falling speed within one physics step: the volume of the thump, 0 when
    // it is too soft to hear (for tests).
    float LandingVolume(float fallSpeedBefore, float verticalSpeedAfter) const;
    long playedLandings() const { return _playedLandings; }

private:
    void Play(const engine::AudioClipPtr& clip, float volumeScale = 1);
    void OnRunFinished(GameResult result);

    engine::AudioClipPtr _bangSound;
    engine::AudioClipPtr _landingSound;
    engine::AudioClipPtr _turboSound;
    engine::AudioClipPtr _levelCompleteSound;
    engine::AudioClipPtr _levelFailedSound;
    // Falling faster than this (units per second) and stopping within a step is a hard landing...
    float _hardLandingSpeed = 4.5f;
    // ...and at this change of speed the thump plays at full volume.
    float _loudLandingSpeed = 12;
    // Two thumps are at least this far apart (seconds of game time), so a bouncing rover does not rattle.
    float _landingInterval = 0.35f;

    engine::Ref<RoverController> _rover;
    engine::Subscription _spawnSubscription = 0;
    engine::Subscription _finishSubscription = 0;
    engine::Subscription _crushSubscription = 0;
    float _lastVerticalSpeed = 0;
    float _sinceLanding = 1e9f;
    bool _turboWasOn = false;
    long _playedLandings = 0;
};
