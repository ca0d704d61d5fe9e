#include "game/world/gameplay_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "game/data/gameplay_context.h"
#include "game/data/level_info.h"
#include "game/data/rover_info.h"
#include "game/rover/rover_controller.h"
#include "game/shell/scene_loader.h"
#include "game/world/camera_controller.h"

VR_REGISTER_COMPONENT(GameplayController);

namespace {
constexpr const char* kHangarScene = "HangarMenu";
}  // namespace

std::int32_t GameplayController::FinishDistanceBetween(float startX, float finishX) {
    return static_cast<std::int32_t>(std::trunc(finishX - startX));
}

GameResult GameplayController::DecideResult(GameResult result, std::int32_t currentDistance,
                                            std::int32_t finishDistance) {
    return currentDistance >= finishDistance - kCompleteTolerance ? GameResult::LevelComplete : result;
}

std::int32_t GameplayController::RewardFor(std::int32_t currentDistance, std::int32_t finishDistance,
                                           std::int32_t completeCreditsReward) {
    // A finish at or behind the start counts as covered at once; dividing by it would give a number
    // that no integer can hold.
    float ratio =
        finishDistance > 0 ? static_cast<float>(currentDistance) / static_cast<float>(finishDistance) : 1.0f;
    ratio = std::min(ratio, 1.0f);
    auto reward = static_cast<std::int32_t>(ratio * static_cast<float>(completeCreditsReward));
    return reward * 2;
}

void GameplayController::Fields(engine::FieldVisitor& v) {
    v("_roverInfo", _roverInfo);
    v("_levelInfo", _levelInfo);
    v("_carStartPosition", _carStartPosition);
    v("_finishPosition", _finishPosition);
    v("_targetCamera", _targetCamera);
    v("_uiUpsideDownTip", _uiUpsideDownTip);
    v("_finishTimeOut", _finishTimeOut);
}

void GameplayController::Awake() {
    engine::Input::SetMultiTouchEnabled(true);
    // Listeners of an earlier level scene belong to objects that are gone.
    Session().OnGamePaused.Clear();
    _finishDistance = FinishDistanceBetween(_carStartPosition.x, _finishPosition.x);
}

void GameplayController::Start() {
    Session().SetState(GameplayState::Play);
    if (GameplayContext::IsInitialized()) {
        _levelInfo = GameplayContext::Instance()->SelectedLevel();
    } else {
        // Started on its own, without the menus: the scene's test rover and level.
        GameplayContext::Init(_roverInfo.Get(), _levelInfo.Get());
    }
    if (_levelInfo) engine::Physics::SetGravity({0, _levelInfo->Gravity});
    Init();
}

void GameplayController::Init() {
    const RoverInfo* rover = GameplayContext::Instance()->SelectedRover();
    _roverController = rover ? rover->InstantiateCar() : nullptr;
    RoverController* car = _roverController.Get();
    if (!car) {
        engine::Log::Error("GameplayController: the selected rover could not be made");
        return;
    }
    car->InitSoundEffects();
    car->SetPosition(_carStartPosition);
    car->SetCamera(_targetCamera.Get());

    // The gauges take the rover here and subscribe to it before the session does.
    Session().RoverSpawned(*this, *car);

    car->OnBatteryChanged.Subscribe([this](float value) { OnFuelOrBatteryChanged(value); });
    car->OnTurboChanged.Subscribe([this](float value) { OnFuelOrBatteryChanged(value); });
    car->OnDistanceChanged.Subscribe([this](std::int32_t value) { OnDistanceChanged(value); });
    car->OnRoverCrushed.Subscribe([this] { OnRoverCrushed(); });
    car->OnRoverUpsideDownChanged.Subscribe(
        [this](bool isUpsideDown) { OnRoverUpsideDownChanged(isUpsideDown); });

    car->StartGameplay();
}

void GameplayController::OnDestroy() {
    // The result decision must not outlive the scene (a restart within the finish delay).
    if (_finishCall != 0) engine::Tween::Cancel(_finishCall);
    _finishCall = 0;
}

void GameplayController::OnFuelOrBatteryChanged(float /*value*/) {
    RoverController* car = _roverController.Get();
    if (car && car->BatteryLevel() <= 0 && car->TurboLevel() <= 0) FinishGame(GameResult::OutOfBattery);
}

void GameplayController::OnDistanceChanged(std::int32_t value) {
    _roverDistance = std::max(_roverDistance, value);
    _currentDistance = value;
    if (value >= _finishDistance) {
        _currentDistance = _finishDistance;
        FinishGame(GameResult::LevelComplete);
    }
}

void GameplayController::OnRoverCrushed() {
    FinishGame(GameResult::Crashed);
}

void GameplayController::OnRoverUpsideDownChanged(bool isUpsideDown) {
    if (_uiUpsideDownTip) _uiUpsideDownTip->SetActive(isUpsideDown);
}

void GameplayController::FinishGame(GameResult result) {
    if (State() == GameplayState::Finished) return;  // a run ends once
    Session().SetState(GameplayState::Finished);
    if (RoverController* car = _roverController.Get()) {
        car->OnGameFinished();
        if (result == GameResult::LevelComplete) car->StopNearBase();
    }
    // Measured in game time: a pause holds the result back.
    _finishCall = engine::Tween::DelayedCall(
                      _finishTimeOut, [this, result] { ShowResult(result); }, false, &gameObject())
                      .id();
}

void GameplayController::ShowResult(GameResult result) {
    _finishCall = 0;
    GameResult decided = DecideResult(result, _currentDistance, _finishDistance);
    std::int32_t reward =
        RewardFor(_currentDistance, _finishDistance, _levelInfo ? _levelInfo->CompleteCreditsReward : 0);
    // The rover's own greatest distance, not capped at the finish; a wrecked rover is gone by now, so
    // the last distance it reported stands in for it.
    RoverController* car = _roverController.Get();
    std::int32_t distance = car ? car->Distance() : _roverDistance;
    Session().OnRunFinished.Invoke(reward, distance, decided);
}

void GameplayController::Pause() {
    if (!PauseGame()) return;
    Session().OnPauseWindowRequested.Invoke(*this);
}

void GameplayController::OnApplicationPause(bool paused) {
    if (paused) Pause();
}

void GameplayController::PauseForce() {
    PauseGame();
}

bool GameplayController::PauseGame() {
    // Only a running game pauses: pausing a finished run and continuing it would let it end (and pay)
    // a second time.
    if (State() != GameplayState::Play) return false;
    Session().SetState(GameplayState::Paused);
    Session().OnGamePaused.Invoke(true);
    engine::Time::SetTimeScale(0);
    return true;
}

void GameplayController::Continue() {
    if (State() != GameplayState::Paused) return;
    Session().SetState(GameplayState::Play);
    Session().OnGamePaused.Invoke(false);
    engine::Time::SetTimeScale(1);
}

void GameplayController::Restart() {
    SceneLoader* loader = SceneLoader::Instance();
    if (loader->InProgress() || !_levelInfo) return;  // one scene change at a time
    loader->LoadLevel(_levelInfo->SceneName, false);
}

void GameplayController::Exit() {
    SceneLoader* loader = SceneLoader::Instance();
    if (loader->InProgress()) return;
    Session().SetState(GameplayState::Menu);
    loader->LoadLevel(kHangarScene, true);
}

void GameplayController::ForceComplete() {
    Continue();
    FinishGame(GameResult::LevelComplete);
}
