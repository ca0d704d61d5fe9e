#include "game/rover/rover_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/data/progress_manager.h"
#include "game/rover/axis_controller_base.h"
#include "game/rover/battery_upgrade_controller.h"
#include "game/rover/blast_direction.h"
#include "game/rover/engine_upgrade_controller.h"
#include "game/rover/gun_upgrade_controller.h"
#include "game/rover/input_controller.h"
#include "game/rover/male_upgrade_controller.h"
#include "game/rover/rover_bang_controller.h"
#include "game/rover/stabilizer_upgrade_controller.h"
#include "game/rover/suspension_upgrade_controller.h"
#include "game/rover/transmission_upgrade_controller.h"
#include "game/rover/turbo_upgrade_controller.h"
#include "game/rover/wheel_controller.h"
#include "game/rover/wheel_upgrade_controller.h"
#include "game/shell/sound_manager.h"
#include "game/world/camera_controller.h"
#include "game/world/gameplay_controller.h"
#include "game/world/gameplay_params.h"

VR_REGISTER_COMPONENT(RoverController);

namespace {

constexpr const char* kEngineSourceId = "car_engine";
// Turbo lets the wheels spin three times as fast; the torque stays the engine's.
constexpr float kTurboSpeedFactor = 3.0f;
// A brake holds the wheel whatever it takes (the joints turn this into a torque Box2D can clamp with).
constexpr float kUnlimitedTorque = std::numeric_limits<float>::infinity();
// While upright the rover is looked at twice a second; on its back every frame.
constexpr float kUpsideDownCheckInterval = 0.5f;
constexpr float kWreckAfterSeconds = 3.0f;
constexpr float kCrashReportDelay = 2.0f;
constexpr float kDebrisImpulseMin = 0.5f;
constexpr float kDebrisImpulseMax = 1.1f;
constexpr float kDebrisImpulseScale = 10.0f;
// A locked rover stands in the hangar in dark grey.
constexpr engine::Color kLockedTint{0.21f, 0.21f, 0.21f, 1.0f};

// Rotation in degrees brought into -180..180: remainder with the sign of the rotation, then one turn
// either way. 450 becomes 90 (upright), -200 becomes 160 (on its back).
float ReduceAngle(float degrees) {
    float angle = std::fmod(degrees, 360.0f);
    if (angle > 180.0f) angle -= 360.0f;
    if (angle < -180.0f) angle += 360.0f;
    return angle;
}

bool IsPlaying() {
    return GameplayController::State() == GameplayState::Play;
}

}  // namespace

// ---------------------------------------------------------------- set-up

void RoverController::Awake() {
    _transform = &transform();
}

void RoverController::Start() {
    Init(false);
}

void RoverController::FindBody() {
    _body = GetComponent<engine::Rigidbody2D>();
}

void RoverController::Init(bool usePointFilter) {
    FindBody();
    if (_body) _body->SetCenterOfMass(CenterOfMass);
    engine::Log::Info("Init rover");

    std::vector<engine::SpriteRenderer*> renderers;
    gameObject().GetComponentsInChildren(renderers, true);
    for (engine::SpriteRenderer* renderer : renderers) {
        if (renderer->sprite.empty()) continue;
        renderer->filter = usePointFilter ? engine::FilterMode::Point : engine::FilterMode::Bilinear;
    }

    InitUpgrades();

    if (enabled()) {
        CurrentRover = this;
    } else {
        CalculateGaragePosition();
    }
    SetIsUpsideDown(false);
}

template <class T>
T* RoverController::GetInstalledUpgrade(std::vector<engine::Ref<T>>& list) {
    T* installed = list.empty() ? nullptr : list.front().Get();
    ProgressManager* progress = ProgressManager::Instance();
    for (const auto& upgrade : list) {
        if (upgrade && progress->IsUpgradePurchased(Id, upgrade->Id())) installed = upgrade.Get();
    }
    for (const auto& upgrade : list) {
        if (upgrade && upgrade.Get() != installed) upgrade->Disable();
    }
    if (installed) {
        installed->Enable();
        installed->Init();
    }
    return installed;
}

void RoverController::InitUpgrades() {
    _currentEngine = GetInstalledUpgrade(_engineUpgrades);
    _currentTransmission = GetInstalledUpgrade(_transmissionUpgrades);
    _currentSuspension = GetInstalledUpgrade(_suspensionUpgrades);
    _currentGun = GetInstalledUpgrade(_gunUpgrades);
    _currentMale = GetInstalledUpgrade(_maleUpgrades);
    _currentTurbo = GetInstalledUpgrade(_turboUpgrades);
    _currentStabilizer = GetInstalledUpgrade(_stabilizerUpgrades);
    _currentBattery = GetInstalledUpgrade(_fuelUpgrades);
    _currentWheels = GetInstalledUpgrade(_wheelsUpgrades);

    // Rebuilt on every assembly: the hangar assembles its rovers again after each purchase.
    _wheelsControllers.clear();
    _activeWheelsJoints.clear();
    for (size_t i = 0; i < _wheels.size(); ++i) {
        AxisControllerBase* axis = _wheels[i].Get();
        if (!axis) continue;
        const int index = static_cast<int>(i);
        const SuspensionItem* spring =
            _currentSuspension ? _currentSuspension->GetSuspensionByIndex(index) : nullptr;
        engine::Rigidbody2D* wheel = _currentWheels ? _currentWheels->GetWheelByIndex(index) : nullptr;
        axis->Init(spring, wheel);
        if (wheel) {
            if (auto* controller = wheel->GetComponent<WheelController>())
                _wheelsControllers.emplace_back(controller);
        }
        if (_currentTransmission && _currentTransmission->GetRatioByIndex(index) > 0)
            _activeWheelsJoints.emplace_back(axis);
    }
    const float enemyMassMultiplier = _currentMale ? _currentMale->EnemyMassMultiplier : 1.0f;
    for (const auto& wheel : _wheelsControllers) {
        if (wheel) wheel->Init(enemyMassMultiplier);
    }

    const float speedMultiplier = _currentTransmission ? _currentTransmission->SpeedMultiplier : 1.0f;
    _currentForwardMaxSpeed =
        _currentEngine ? speedMultiplier * _currentEngine->AngleMaxSpeedForward() : 0.0f;
    const float torqueMultiplier = _currentWheels ? _currentWheels->EngineTorqueMultiplier : 1.0f;
    _engineTorque = _currentEngine ? _currentEngine->MaxTorque * torqueMultiplier : 0.0f;
    _fuelConsupmtion = _currentEngine ? _currentEngine->FuelConsumption : 0.0f;
    if (IsRoverFullyUpgraded()) {
        _fuelConsupmtion *= _fuelConsupmtionMultiplierForFullUpgrade;
        engine::Log::Info("Fuel consumption was reduced: ", _fuelConsupmtion);
    } else {
        engine::Log::Info("Fuel consumption is normal: ", _fuelConsupmtion);
    }

    _rpm = 0;
    _currentReverseMaxSpeed = _currentEngine ? _currentEngine->AngleMaxSpeedReverse() : 0.0f;

    const float batteryCapacity = _currentBattery ? _currentBattery->Capacity : 0.0f;
    const float turboCapacity = _currentTurbo ? _currentTurbo->Capacity : 0.0f;
    SetMaxBattery(batteryCapacity);
    SetMaxTurbo(turboCapacity);
    SetBatteryLevel(batteryCapacity);
    SetTurboLevel(turboCapacity);

    _currentHealth = Health + (_currentMale ? _currentMale->HealthBonus : 0);

    // One subscription to the installed gun, however often the rover is assembled.
    if (_subscribedGun) _subscribedGun->OnShot.Unsubscribe(_gunSubscription);
    _subscribedGun = nullptr;
    if (_currentGun) {
        _gunSubscription = _currentGun->OnShot.Subscribe([this](std::int32_t ammo) { OnShot(ammo); });
        _subscribedGun = _currentGun;
    }
    OnAmmoChanged.Invoke(Ammo());

    GameplayParams::SetMale(enemyMassMultiplier, _currentMale ? _currentMale->DamageMultiplier : 1.0f);
}

template <class T>
bool RoverController::IsLastInstalled(const std::vector<engine::Ref<T>>& list,
                                      const engine::Ref<T>& current) {
    return !list.empty() && current && list.back().Get() == current.Get();
}

bool RoverController::IsRoverFullyUpgraded() const {
    return IsLastInstalled(_engineUpgrades, _currentEngine) &&
           IsLastInstalled(_transmissionUpgrades, _currentTransmission) &&
           IsLastInstalled(_suspensionUpgrades, _currentSuspension) &&
           IsLastInstalled(_gunUpgrades, _currentGun) && IsLastInstalled(_maleUpgrades, _currentMale) &&
           IsLastInstalled(_turboUpgrades, _currentTurbo) &&
           IsLastInstalled(_stabilizerUpgrades, _currentStabilizer) &&
           IsLastInstalled(_fuelUpgrades, _currentBattery) &&
           IsLastInstalled(_wheelsUpgrades, _currentWheels);
}

void RoverController::InitSoundEffects() {
    SoundManager* sound = SoundManager::Instance();
    _soundManager = sound;
    _engineTargetVolume = sound->SfxVolume();
    _engineAudioSource = sound->CreateCustomSource(kEngineSourceId);
    if (engine::AudioSource* source = _engineAudioSource.Get()) {
        source->SetVolume(_engineTargetVolume);
        source->gain = std::clamp(_engineSoundGain, 0.0f, 1.0f);
        source->loop = true;
        source->clip = _engineAudioClip;
        source->Play();
    }
    if (_pauseSubscription == 0) {
        _pauseSubscription =
            GameplayController::OnGamePaused().Subscribe([this](bool isPaused) { OnGamePaused(isPaused); });
    }
}

void RoverController::OnGamePaused(bool isPaused) {
    engine::AudioSource* source = _engineAudioSource.Get();
    if (!source) return;
    if (isPaused) {
        source->Stop();
    } else {
        source->Play();
    }
}

void RoverController::OnDestroy() {
    // The pause event outlives the level; a listener left behind would call a rover that is gone.
    if (_pauseSubscription != 0) GameplayController::OnGamePaused().Unsubscribe(_pauseSubscription);
    _pauseSubscription = 0;
    // Only the manager that made the source is asked; none is made anew while the level goes away.
    if (_soundManager) _soundManager->RemoveCustomSource(kEngineSourceId);
}

void RoverController::SetPosition(engine::Vec3 position) {
    _transform->SetPosition(position);
    _startPosition = position.x;
}

void RoverController::SetTestMode(engine::Vec3 carTestPosition) {
    _transform->SetPosition(carTestPosition);
}

void RoverController::SetCamera(CameraController* targetCamera) {
    _targetCamera = targetCamera;
}

void RoverController::StartGameplay() {
    if (_upsideDownRoutine != 0) StopRoutine(_upsideDownRoutine);
    _upsideDownRoutine = StartRoutine(CheckUpsideDown());
}

void RoverController::StopNearBase() {
    _stop = true;
}

void RoverController::Finish() {
    gameObject().SetActive(false);
}

void RoverController::OnGameFinished() {
    SetRpm(0);
    if (_upsideDownRoutine != 0) StopRoutine(_upsideDownRoutine);
    _upsideDownRoutine = 0;
    if (engine::AudioSource* source = _engineAudioSource.Get()) source->SetVolume(0);
    if (_currentStabilizer) _currentStabilizer->Stop();
    if (_currentTurbo) _currentTurbo->Stop();
}

engine::Vec3 RoverController::GetPosition() const {
    return _transform->position();
}

// ---------------------------------------------------------------- properties

float RoverController::Velocity() const {
    return _body ? _body->velocity().Length() : 0.0f;
}

float RoverController::Mass() const {
    return _body ? _body->mass() : 0.0f;
}

std::int32_t RoverController::Ammo() const {
    return _currentGun ? _currentGun->BulletsCount : 0;
}

void RoverController::SetDistance(std::int32_t value) {
    if (value <= _distance) return;
    _distance = value;
    OnDistanceChanged.Invoke(_distance);
}

void RoverController::SetBatteryLevel(float value) {
    _batteryLevel = value;
    OnBatteryChanged.Invoke(_batteryLevel / _maxBattery);
}

void RoverController::SetMaxBattery(float value) {
    _maxBattery = value;
    OnMaxFuelChanged.Invoke(_maxBattery);
}

void RoverController::SetTurboLevel(float value) {
    _turboLevel = value;
    // A rover without a turbo publishes 0/0; the HUD hides its turbo for a capacity of 0.
    OnTurboChanged.Invoke(_turboLevel / _maxTurbo);
}

void RoverController::SetMaxTurbo(float value) {
    _maxTurbo = value;
    OnMaxTurboChanged.Invoke(_maxTurbo);
}

bool RoverController::IsConsumingEnergy() const {
    return _horizontal > 0 || (_horizontal < 0 && _isReversing);
}

void RoverController::SetRpm(float target) {
    const float t = engine::Clamp01(2.0f * engine::Time::deltaTime());
    engine::AudioSource* source = _engineAudioSource.Get();
    if (_batteryLevel <= 0 && _turboLevel <= 0) {
        _rpm += (0.0f - _rpm) * t;
        if (source) source->SetVolume(0);
    } else {
        _rpm += (target - _rpm) * t;
        if (source) {
            source->SetPitch(std::min(_engineSoundPitchMax, _rpm + _engineSoundPitchMin));
            // Following the rpm, the engine still hums at its idle share when the rover stands.
            const float share = _engineIdleVolume + (1 - _engineIdleVolume) * engine::Clamp01(_rpm);
            source->SetVolume(_floatVolumeForEngine ? _engineTargetVolume * share : _engineTargetVolume);
        }
    }
    OnRpmChanged.Invoke(_rpm);
}

// ---------------------------------------------------------------- every frame

void RoverController::Update() {
    if (!IsPlaying()) return;
    UpdateCamera();

    // Truncated toward zero; driving back past the start gives a negative distance, which never counts.
    const float travelled = std::clamp(_transform->position().x - _startPosition, -2.0e9f, 2.0e9f);
    SetDistance(static_cast<std::int32_t>(travelled));

    _horizontal = InputController::Acceleration();
    _turbo = InputController::Turbo();
    if (_batteryLevel <= 0) _horizontal = 0;
    if (_turboLevel <= 0) _turbo = false;

    CalculateRpm(_horizontal);
    if (_horizontal != 0) ProcessFuelLevel(_horizontal);
    if (_turbo) ProcessTurboLevel();
}

void RoverController::UpdateCamera() {
    if (_targetCamera) _targetCamera->SetSettings(GetPosition());
}

void RoverController::CalculateRpm(std::int32_t value) {
    float target = 0;
    if (value != 0 && !_activeWheelsJoints.empty() && _currentForwardMaxSpeed != 0) {
        float sum = 0;
        int count = 0;
        for (const auto& axis : _activeWheelsJoints) {
            if (!axis) continue;
            sum += std::fabs(axis->JointSpeed());
            ++count;
        }
        if (count > 0) target = std::fabs(sum / static_cast<float>(count) / _currentForwardMaxSpeed);
    }
    SetRpm(target);
}

void RoverController::ProcessFuelLevel(std::int32_t value) {
    // Braking (the brake pedal while still rolling forward) costs nothing.
    if (value < 0 && !_isReversing) return;
    SetBatteryLevel(engine::MoveTowards(_batteryLevel, 0.0f, _fuelConsupmtion * engine::Time::deltaTime()));
}

void RoverController::ProcessTurboLevel() {
    const float consumption = _currentTurbo ? _currentTurbo->Consumption : 0.0f;
    SetTurboLevel(engine::MoveTowards(_turboLevel, 0.0f, consumption * engine::Time::deltaTime()));
}

// ---------------------------------------------------------------- every physics step

void RoverController::FixedUpdate() {
    if (GameplayController::State() == GameplayState::Finished) {
        SetMotorState(0, false);
        return;
    }
    if (!IsPlaying()) return;

    if (_horizontal >= 0) {
        _isReversing = false;
    } else if (!_isReversing && _body) {
        // The brake pedal brakes until the rover is slow enough or already rolling back.
        if (Velocity() <= _reverseSpeedTreshold || _body->velocity().x < 0) _isReversing = true;
    }

    SetMotorState(_horizontal, _turbo);
    if (_currentTurbo && !_currentTurbo->Disabled) SetTurboState(_turbo);
}

void RoverController::SetMotorState(std::int32_t value, bool turbo) {
    const std::int32_t tilt = InputController::Tilt();
    for (size_t i = 0; i < _wheels.size(); ++i) {
        AxisControllerBase* axis = _wheels[i].Get();
        if (!axis) continue;
        const float share =
            _currentTransmission ? _currentTransmission->GetRatioByIndex(static_cast<int>(i)) : 0.0f;
        float speed = 0;
        float torque = 0;
        if (value > 0) {
            speed = _currentForwardMaxSpeed * (turbo ? kTurboSpeedFactor : 1.0f);
            torque = _engineTorque * share;
        } else if (value < 0 && _isReversing) {
            speed = _currentReverseMaxSpeed;
            torque = _engineTorque * share;
        } else if (value < 0) {
            speed = 0;
            torque = kUnlimitedTorque;
        }
        if (_stop) {
            axis->ApplyMotor(true, 0, kUnlimitedTorque);
        } else {
            axis->ApplyMotor(value != 0, speed, torque);
        }
        // The stabilizer pushes within the same pass, so the chassis gets its torque once per axis.
        ApplyStabilizer(tilt);
        if (_currentStabilizer) _currentStabilizer->SetTilt(tilt);
    }
}

void RoverController::ApplyStabilizer(std::int32_t tilt) {
    StabilizerUpgradeController* stabilizer = _currentStabilizer.Get();
    if (!stabilizer || !_body) return;
    if (tilt != 0 && _isUpsideDown) {
        _upsideDownTorque =
            engine::MoveTowards(_upsideDownTorque, stabilizer->MaxUpsidedownRotationTorque,
                                engine::Time::fixedDeltaTime() * stabilizer->UpsidedownGrowSpeed);
        _body->AddTorque(_upsideDownTorque * static_cast<float>(-tilt));
    } else if (tilt != 0) {
        _body->AddTorque(stabilizer->RotationTorque * static_cast<float>(-tilt));
    } else if (_isUpsideDown) {
        _upsideDownTorque = stabilizer->UpsidedownRotationTorque;
    }
}

void RoverController::SetTurboState(bool turbo) {
    if (turbo && _body) {
        const float radians = _body->rotation() * engine::kDegToRad;
        const engine::Vec2 along{std::cos(radians), std::sin(radians)};
        _body->AddForce(along * _currentTurbo->Force);
    }
    _currentTurbo->SetEmission(turbo);
}

void RoverController::OnShot(std::int32_t ammoCount) {
    OnAmmoChanged.Invoke(ammoCount);
}

// ---------------------------------------------------------------- crash and damage

void RoverController::SetIsUpsideDown(bool value) {
    _isUpsideDown = value;
    _stop = value;
    _upsideDownTorque = _currentStabilizer ? _currentStabilizer->UpsidedownRotationTorque : 0.0f;
    OnRoverUpsideDownChanged.Invoke(value);
}

engine::Routine RoverController::CheckUpsideDown() {
    float timer = 0;
    if (!_body) FindBody();
    while (true) {
        const float angle = ReduceAngle(_body ? _body->rotation() : _transform->rotation());
        if (Velocity() >= _crushVelocityTreshold) {
            timer = 0;
        } else if ((angle < -90.0f || angle > 90.0f) && !_isUpsideDown) {
            SetIsUpsideDown(true);
        }
        if (!_isUpsideDown) {
            co_await engine::WaitSeconds{kUpsideDownCheckInterval};
            continue;
        }
        if (angle >= -90.0f && angle <= 90.0f) {
            SetIsUpsideDown(false);
            timer = 0;
        } else {
            timer += engine::Time::deltaTime();
            if (timer >= kWreckAfterSeconds) {
                _upsideDownRoutine = 0;  // this watch ends here
                StartCrush();
                co_return;
            }
        }
        co_await engine::WaitFrame{};
    }
}

void RoverController::StartCrush() {
    if (_upsideDownRoutine != 0) StopRoutine(_upsideDownRoutine);
    _upsideDownRoutine = 0;
    SetIsUpsideDown(false);
    if (_bang) _bang->StartBang();
}

void RoverController::ComleteDeath() {
    engine::GameObject* bang = _bang ? &_bang->gameObject() : nullptr;
    // The bang stays in the level with its debris when the rover goes.
    if (bang) bang->SetParent(nullptr);
    const engine::Vec3 centre = bang ? bang->transform().position() : GetPosition();

    for (const auto& axis : _activeWheelsJoints) {
        if (axis) axis->DisableJoints();
    }
    if (_currentWheels) {
        for (const auto& wheel : _currentWheels->Wheels) {
            if (!wheel) continue;
            wheel->SetParent(nullptr);
            auto* body = wheel->GetComponent<engine::Rigidbody2D>();
            if (!body) continue;
            const engine::Vec3 direction = BlastDirection(wheel->transform().position(), centre);
            const float strength = engine::Random::Range(kDebrisImpulseMin, kDebrisImpulseMax);
            body->AddForce(direction.xy() * (strength * body->mass() * kDebrisImpulseScale),
                           engine::ForceMode::Impulse);
        }
    }
    gameObject().SetActive(false);

    engine::Ref<RoverController> self(this);
    engine::Tween::DelayedCall(kCrashReportDelay, [self] {
        if (self) self->SetCrushed();
    });
}

void RoverController::SetCrushed() {
    OnRoverCrushed.Invoke();
}

void RoverController::TakeDamage(std::int32_t value) {
    _currentHealth -= value;
    if (_currentHealth <= 0) StartCrush();
}

float RoverController::IdleDamage() const {
    return Mass() / 6.0f;
}

float RoverController::EnemyMassMultiplier() const {
    return _currentMale ? _currentMale->EnemyMassMultiplier : 1.0f;
}

bool RoverController::IsBellowLine(engine::Vec3 position) {
    const engine::Vec2 a = _roverP1 ? _roverP1->transform().position().xy() : engine::Vec2{};
    const engine::Vec2 b = _roverP2 ? _roverP2->transform().position().xy() : engine::Vec2{};
    // The front point first, whichever of the two the template calls P1.
    if (a.x > b.x) {
        _p1 = a;
        _p2 = b;
    } else {
        _p1 = b;
        _p2 = a;
    }
    const float c = (_p2.x - _p1.x) * (_p2.y - position.y) - (_p2.x - position.x) * (_p2.y - _p1.y);
    return c < 0;
}

// ---------------------------------------------------------------- hangar

void RoverController::SetHangarMode(bool isOpened) {
    SetEnabled(false);
    Init(false);

    std::vector<engine::Rigidbody2D*> bodies;
    gameObject().GetComponentsInChildren(bodies, true);
    for (engine::Rigidbody2D* body : bodies) body->SetSimulated(false);

    engine::Log::Info("Set hangar");

    std::vector<engine::SpriteRenderer*> renderers;
    gameObject().GetComponentsInChildren(renderers, true);
    for (engine::SpriteRenderer* renderer : renderers) {
        if (!renderer->sprite.empty()) renderer->filter = engine::FilterMode::Point;
        if (!isOpened) renderer->color = kLockedTint;
    }

    for (const auto& male : _maleUpgrades) {
        if (male) male->SetHangarMode(true);
    }
}

void RoverController::CalculateGaragePosition() {
    engine::Rigidbody2D* firstWheel = _currentWheels ? _currentWheels->GetWheelByIndex(0) : nullptr;
    const float roverY = _transform->position().y;
    const float wheelY = firstWheel ? firstWheel->transform().position().y : roverY;
    const float radius = _currentWheels ? _currentWheels->Radius() : 0.0f;
    _transform->SetPosition(_garagePosition + engine::Vec3(0, roverY - wheelY + radius, 0));
}

void RoverController::SetScale(float scale) {
    _transform->SetLocalScale({scale, scale, scale});
}

// ---------------------------------------------------------------- designer fields

void RoverController::Fields(engine::FieldVisitor& v) {
    v("Id", Id);
    v("_wheels", _wheels);
    v("CenterOfMass", CenterOfMass);
    v("_fuelConsupmtionMultiplierForFullUpgrade", _fuelConsupmtionMultiplierForFullUpgrade);
    v("_reverseSpeedTreshold", _reverseSpeedTreshold);
    v("_engineAudioClip", _engineAudioClip);
    v("_engineSoundPitchMin", _engineSoundPitchMin);
    v("_engineSoundPitchMax", _engineSoundPitchMax);
    v("_floatVolumeForEngine", _floatVolumeForEngine);
    v("_engineIdleVolume", _engineIdleVolume);
    v("_engineSoundGain", _engineSoundGain);
    v("_engineUpgrades", _engineUpgrades);
    v("_transmissionUpgrades", _transmissionUpgrades);
    v("_suspensionUpgrades", _suspensionUpgrades);
    v("_wheelsUpgrades", _wheelsUpgrades);
    v("_gunUpgrades", _gunUpgrades);
    v("_maleUpgrades", _maleUpgrades);
    v("_turboUpgrades", _turboUpgrades);
    v("_stabilizerUpgrades", _stabilizerUpgrades);
    v("_fuelUpgrades", _fuelUpgrades);
    v("_garagePosition", _garagePosition);
    v("Health", Health);
    v("_roverP1", _roverP1);
    v("_roverP2", _roverP2);
    v("_crushVelocityTreshold", _crushVelocityTreshold);
    v("_bang", _bang);
}
