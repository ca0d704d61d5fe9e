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
#include "game/hud/ui_ammo_controller.h"
#include "game/hud/ui_battery_level_controller.h"
#include "game/hud/ui_energy_consumption_light.h"
#include "game/hud/ui_pause_window_controller.h"
#include "game/hud/ui_result_window_controller.h"
#include "game/hud/ui_tachometer_controller.h"
#include "game/hud/ui_trip_controller.h"
#include "game/hud/ui_turbo_consumption_light.h"
#include "game/hud/ui_turbo_level_controller.h"
#include "game/rover/rover_controller.h"
#include "game/shell/scene_loader.h"
#include "game/world/camera_controller.h"

VR_REGISTER_COMPONENT(GameplayController);

namespace {
constexpr float kPauseWindowAnimationTime = 0.25f;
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
    v("_uiBatteryLevelController", _uiBatteryLevelController);
    v("_uiTachometerController", _uiTachometerController);
    v("_uiTurboController", _uiTurboController);
    v("_uiEnergyLight", _uiEnergyLight);
    v("_uiTurboLight", _uiTurboLight);
    v("_uiAmmoController", _uiAmmoController);
    v("_uiTripController", _uiTripController);
    v("_uiUpsideDownTip", _uiUpsideDownTip);
    v("_uiPauseWindowController", _uiPauseWindowController);
    v("_resultWindow", _resultWindow);
    v("_finishTimeOut", _finishTimeOut);
}

void GameplayController::Awake() {
    engine::Input::SetMultiTouchEnabled(true);
    // Listeners of an earlier level scene belong to objects that are gone.
    OnGamePaused.Clear();
    _finishDistance = FinishDistanceBetween(_carStartPosition.x, _finishPosition.x);
}

void GameplayController::Start() {
    State = GameplayState::Play;
    if (GameplayContext::IsInitialized) {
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

    if (_uiBatteryLevelController) _uiBatteryLevelController->SetRover(car);
    if (_uiAmmoController) _uiAmmoController->SetRover(car);
    if (_uiTachometerController) _uiTachometerController->SetRover(car);
    if (_uiTurboController) _uiTurboController->SetRover(car);
    if (_uiEnergyLight) _uiEnergyLight->SetRover(car);
    if (_uiTurboLight) _uiTurboLight->SetRover(car);
    if (_uiTripController) _uiTripController->SetSettings(car, _finishDistance);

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
    if (State == GameplayState::Finished) return;  // a run ends once
    State = GameplayState::Finished;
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
    if (_resultWindow) _resultWindow->Show(reward, distance, decided);
}

void GameplayController::Pause() {
    if (!PauseGame()) return;
    if (_uiPauseWindowController) _uiPauseWindowController->Show(this, kPauseWindowAnimationTime);
}

void GameplayController::PauseForce() {
    PauseGame();
}

bool GameplayController::PauseGame() {
    // Only a running game pauses: pausing a finished run and continuing it would let it end (and pay)
    // a second time.
    if (State != GameplayState::Play) return false;
    State = GameplayState::Paused;
    OnGamePaused.Invoke(true);
    engine::Time::SetTimeScale(0);
    return true;
}

void GameplayController::Continue() {
    if (State != GameplayState::Paused) return;
    State = GameplayState::Play;
    OnGamePaused.Invoke(false);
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
    State = GameplayState::Menu;
    loader->LoadLevel(kHangarScene, true);
}

void GameplayController::ForceComplete() {
    Continue();
    FinishGame(GameResult::LevelComplete);
}
