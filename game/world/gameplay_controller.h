#pragma once
// The run referee of a level scene. On its first frame it spawns the selected rover at the start
// marker, sets the level's gravity, tells the HUD through the session's events, wires its own
// listeners to the rover and starts the rover's upside-down watch. It then sets the game state that the
// rover and the pedals obey (held by the world, see GameplaySession), pauses and resumes, ends the run
// once (finish distance, empty energy, wreck or a forced completion), works out the credits and a
// moment later announces the outcome, on which the result window opens. It also restarts the level and
// leaves it. It includes no HUD header: the gauges and windows subscribe to what they show.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/tween.h"
#include "game/world/catalog_entry_field.h"
#include "game/world/game_result.h"
#include "game/world/gameplay_session.h"
#include "game/world/gameplay_state.h"

class CameraController;
class LevelInfo;
class RoverController;
class RoverInfo;

class GameplayController : public engine::Component {
    VR_COMPONENT(GameplayController)
public:
    // The game state of the current world; read by the rover and the pedals every frame and physics
    // step.
    static GameplayState State() { return GameplaySession::Current().State(); }
    // Raised with true when the game pauses and false when it continues. Emptied whenever a session
    // is created, so listeners left over from an earlier level scene never fire.
    static engine::Event<bool>& OnGamePaused() { return GameplaySession::Current().OnGamePaused; }

    // A run that ends this close to the finish still completes the level.
    static constexpr std::int32_t kCompleteTolerance = 3;

    // (finish x - start x), truncated toward zero.
    static std::int32_t FinishDistanceBetween(float startX, float finishX);
    // The result after the 3-unit rule.
    static GameResult DecideResult(GameResult result, std::int32_t currentDistance,
                                   std::int32_t finishDistance);
    // Integer part of min(current / finish, 1) x reward, then doubled.
    static std::int32_t RewardFor(std::int32_t currentDistance, std::int32_t finishDistance,
                                  std::int32_t completeCreditsReward);

    // Pause control of the level screen: pauses and opens the pause window.
    void Pause();
    // The window went to the background (minimised, another window in front): a running game pauses
    // with its pause window open, and stays paused when the player comes back.
    void OnApplicationPause(bool paused) override;
    // Pauses without opening the pause window.
    void PauseForce();
    void Continue();
    // Loads the level's scene again without the loader screen.
    void Restart();
    // Leaves for the hangar with the loader screen.
    void Exit();
    // Continues, then ends the run as a completed level with the distance reached so far.
    void ForceComplete();

    // ---- run time, for the HUD and tests ----
    RoverController* Rover() const { return _roverController.Get(); }
    const LevelInfo* Level() const { return _levelInfo; }
    std::int32_t FinishDistance() const { return _finishDistance; }
    std::int32_t CurrentDistance() const { return _currentDistance; }
    float FinishTimeOut() const { return _finishTimeOut; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Init();
    void OnFuelOrBatteryChanged(float value);
    void OnDistanceChanged(std::int32_t value);
    void OnRoverCrushed();
    void OnRoverUpsideDownChanged(bool isUpsideDown);
    // Pause without the window; false when the game was not running.
    bool PauseGame();
    void FinishGame(GameResult result);
    void ShowResult(GameResult result);
    static GameplaySession& Session() { return GameplaySession::Current(); }

    CatalogEntryField<RoverInfo> _roverInfo;
    CatalogEntryField<LevelInfo> _levelInfo;
    engine::Vec3 _carStartPosition;
    engine::Vec3 _finishPosition;
    engine::Ref<CameraController> _targetCamera;
    engine::Ref<engine::GameObject> _uiUpsideDownTip;
    float _finishTimeOut = 1;

    engine::Ref<RoverController> _roverController;
    std::int32_t _finishDistance = 0;
    std::int32_t _currentDistance = 0;
    std::int32_t _roverDistance = 0;  // the greatest distance the rover reported, uncapped
    engine::TweenId _finishCall = 0;
};
