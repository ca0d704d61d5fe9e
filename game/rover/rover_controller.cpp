/*
 * Drives a rover from the drive command and its installed upgrades. InitUpgrades turns the upgrade
 * steps into cached speeds, torque, energy and health. Each frame Update copies the command into
 * _horizontal and _turbo, cancels what the battery or turbo charge cannot feed and drains both;
 * each physics step FixedUpdate turns those two fields into motor, turbo and stabilizer forces.
 * Fatal damage starts the bang, whose event leads to ComleteDeath and, after a delay, to
 * OnRoverCrushed. Hangar rovers run the same set-up with the component disabled.
 */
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
#include "game/rover/axis_controller_base.h"
#include "game/rover/blast_direction.h"
#include "game/rover/input_controller.h"
#include "game/rover/rover_bang_controller.h"
#include "game/rover/wheel_controller.h"
#include "game/shell/sound_manager.h"
#include "game/world/camera_controller.h"
#include "game/world/gameplay_controller.h"
#include "game/world/gameplay_params.h"

VR_REGISTER_COMPONENT(RoverController);

namespace {

// Creating and removing the engine source both go by this id.
constexpr const char* kEngineSourceId = "car_engine";
// Turbo lets the wheels spin three times as fast; the torque stays the engine's.
constexpr float kTurboSpeedFactor = 3.0f;
// A brake holds the wheel whatever it takes (the joints turn this into a torque Box2D can clamp with).
constexpr float kUnlimitedTorque = std::numeric_limits<float>::infinity();
constexpr float kCrashReportDelay = 2.0f;
// Together these give a wheel an impulse factor of 5 to 11 per unit of its mass (0.5 * 10 up to
// 1.1 * 10).
constexpr float kDebrisImpulseMin = 0.5f;
constexpr float kDebrisImpulseMax = 1.1f;
constexpr float kDebrisImpulseScale = 10.0f;
bool IsPlaying() {
    return GameplayController::State() == GameplayState::Play;
}

}  // namespace

// ---------------------------------------------------------------- set-up

void RoverController::Awake() {
    // The position methods use _transform without a check, so Awake has to run before any of them.
    _transform = &transform();
    if (RoverBangController* bang = _bang.Get()) bang->OnRoverSwitched.Subscribe([this] { ComleteDeath(); });
}

void RoverController::Start() {
    Init(false);
}

void RoverController::FindBody() {
    _body = GetComponent<engine::Rigidbody2D>();
}

// Runs at Start and again on each SetHangarMode, so it must rebuild state and not add to it.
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

    // An enabled rover is the one being driven and becomes CurrentRover; a disabled one is only on
    // show and goes to its garage place.
    if (enabled()) {
        CurrentRover = this;
    } else {
        CalculateGaragePosition();
    }
    // Comes after InitUpgrades because it takes the starting righting torque from the installed
    // stabilizer. It also clears _stop, so the wheels are free to turn.
    SetIsUpsideDown(false);
}

void RoverController::InitUpgrades() {
    // Assembly comes before the lookups, which return the installed steps. Any of them may be
    // null, so every value derived below has a fallback: multipliers fall back to 1, speeds,
    // torque and capacities to 0.
    _upgrades.Assemble(Id);
    const EngineUpgradeController* engineStep = Installed<UpgradeType::Motor>();
    const TransmissionUpgradeController* transmission = Installed<UpgradeType::Transmission>();
    const SuspensionUpgradeController* suspension = Installed<UpgradeType::Suspension>();
    const WheelUpgradeController* wheels = Installed<UpgradeType::Wheels>();
    const MaleUpgradeController* male = Installed<UpgradeType::Male>();
    const BatteryUpgradeController* battery = Installed<UpgradeType::Battery>();
    const TurboUpgradeController* turbo = Installed<UpgradeType::Turbo>();
    GunUpgradeController* gun = Installed<UpgradeType::Gun>();

    // Rebuilt on every assembly: the hangar assembles its rovers again after each purchase.
    _wheelsControllers.clear();
    _activeWheelsJoints.clear();
    for (size_t i = 0; i < _wheels.size(); ++i) {
        AxisControllerBase* axis = _wheels[i].Get();
        if (!axis) continue;
        // The slot number, not a count of valid axes, selects spring, wheel and drive ratio. If
        // slot 0 is empty, the axis in slot 1 still gets the parts with index 1.
        const int index = static_cast<int>(i);
        const SuspensionItem* spring = suspension ? suspension->GetSuspensionByIndex(index) : nullptr;
        engine::Rigidbody2D* wheel = wheels ? wheels->GetWheelByIndex(index) : nullptr;
        axis->Init(spring, wheel);
        if (wheel) {
            if (auto* controller = wheel->GetComponent<WheelController>())
                _wheelsControllers.emplace_back(controller);
        }
        // Axes with no drive share stay off this list, so a freely rolling wheel does not enter
        // the rpm average in CalculateRpm.
        if (transmission && transmission->GetRatioByIndex(index) > 0) _activeWheelsJoints.emplace_back(axis);
    }
    const float enemyMassMultiplier = male ? male->EnemyMassMultiplier : 1.0f;
    for (const auto& wheel : _wheelsControllers) {
        if (wheel) wheel->Init(enemyMassMultiplier);
    }

    const float speedMultiplier = transmission ? transmission->SpeedMultiplier : 1.0f;
    // Negative, since forward is clockwise: 600 rpm is -3600 degrees per second, and a
    // SpeedMultiplier of 1.5 makes it -5400.
    _currentForwardMaxSpeed = engineStep ? speedMultiplier * engineStep->AngleMaxSpeedForward() : 0.0f;
    const float torqueMultiplier = wheels ? wheels->EngineTorqueMultiplier : 1.0f;
    _engineTorque = engineStep ? engineStep->MaxTorque * torqueMultiplier : 0.0f;
    _fuelConsupmtion = engineStep ? engineStep->FuelConsumption : 0.0f;
    // The consumption was set afresh just above, so the multiplier is applied once per assembly
    // and does not build up when the hangar assembles again.
    if (IsRoverFullyUpgraded()) {
        _fuelConsupmtion *= _fuelConsupmtionMultiplierForFullUpgrade;
        engine::Log::Info("Fuel consumption was reduced: ", _fuelConsupmtion);
    } else {
        engine::Log::Info("Fuel consumption is normal: ", _fuelConsupmtion);
    }

    _rpm = 0;
    // Positive, opposite in sign to the forward speed: 300 rpm gives 1800. The transmission's
    // SpeedMultiplier is not applied here.
    _currentReverseMaxSpeed = engineStep ? engineStep->AngleMaxSpeedReverse() : 0.0f;

    _energy.Fill(battery ? battery->Capacity : 0.0f, turbo ? turbo->Capacity : 0.0f);

    _currentHealth = Health + (male ? male->HealthBonus : 0);

    // One subscription to the installed gun, however often the rover is assembled.
    if (_subscribedGun) _subscribedGun->OnShot.Unsubscribe(_gunSubscription);
    _subscribedGun = nullptr;
    if (gun) {
        _gunSubscription = gun->OnShot.Subscribe([this](std::int32_t ammo) { OnShot(ammo); });
        _subscribedGun = gun;
    }
    // Sent without a gun too, so listeners receive 0 and do not keep an older count.
    OnAmmoChanged.Invoke(Ammo());

    GameplayParams::SetMale(enemyMassMultiplier, male ? male->DamageMultiplier : 1.0f);
}

bool RoverController::IsRoverFullyUpgraded() const {
    return _upgrades.IsFullyUpgraded();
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
    // An id of 0 means not subscribed, so a second call does not add a second pause listener.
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

// Unlike SetPosition this leaves _startPosition alone, so distance is still measured from the
// earlier start.
void RoverController::SetTestMode(engine::Vec3 carTestPosition) {
    _transform->SetPosition(carTestPosition);
}

void RoverController::SetCamera(CameraController* targetCamera) {
    _targetCamera = targetCamera;
}

void RoverController::StartGameplay() {
    _upsideDownWatch.Start(*this);
}

// SetMotorState then holds every axis at speed 0 whatever the pedals say. SetIsUpsideDown writes
// the same flag, so a later call with false releases this stop as well.
void RoverController::StopNearBase() {
    _stop = true;
}

void RoverController::Finish() {
    gameObject().SetActive(false);
}

void RoverController::OnGameFinished() {
    SetRpm(0);
    _upsideDownWatch.Stop(*this);
    // Muted after SetRpm, because SetRpm sets the volume itself while there is energy left.
    if (engine::AudioSource* source = _engineAudioSource.Get()) source->SetVolume(0);
    if (auto* stabilizer = Installed<UpgradeType::Stabilizer>()) stabilizer->Stop();
    if (auto* turbo = Installed<UpgradeType::Turbo>()) turbo->Stop();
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
    const GunUpgradeController* gun = Installed<UpgradeType::Gun>();
    return gun ? gun->BulletsCount : 0;
}

// Keeps the furthest distance reached: after 120, rolling back to 100 changes nothing, and
// listeners hear again only at 121 or more.
void RoverController::SetDistance(std::int32_t value) {
    if (value <= _distance) return;
    _distance = value;
    OnDistanceChanged.Invoke(_distance);
}

// The brake pedal counts only once it has turned into reverse, matching what ProcessFuelLevel
// charges for.
bool RoverController::IsConsumingEnergy() const {
    return _horizontal > 0 || (_horizontal < 0 && _isReversing);
}

void RoverController::SetRpm(float target) {
    // Each call closes a fraction of the gap to the target. At 0.02 s per frame t is 0.04, so rpm
    // goes from 0 to 0.04 on the way to 1. The clamp stops a frame longer than half a second from
    // overshooting.
    const float t = engine::Clamp01(2.0f * engine::Time::deltaTime());
    engine::AudioSource* source = _engineAudioSource.Get();
    // With no energy the target is ignored: the rpm runs down to 0 and the engine falls silent.
    if (_energy.IsEmpty()) {
        _rpm += (0.0f - _rpm) * t;
        if (source) source->SetVolume(0);
    } else {
        _rpm += (target - _rpm) * t;
        if (source) {
            // The rpm is a share of normal top speed and can pass 1 under turbo, so the pitch is
            // capped here and the volume share clamped below.
            source->SetPitch(std::min(_engineSoundPitchMax, _rpm + _engineSoundPitchMin));
            // Following the rpm, the engine still hums at its idle share when the rover stands.
            const float share = _engineIdleVolume + (1 - _engineIdleVolume) * engine::Clamp01(_rpm);
            // With an idle volume of 0.3 and an rpm of 0.5 the share is 0.3 + 0.7 * 0.5 = 0.65 of
            // the target volume.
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
    // The clamp above keeps the value inside the 32-bit range (about 2.1e9 either way); converting
    // a float outside it would be undefined.
    SetDistance(static_cast<std::int32_t>(travelled));

    _horizontal = InputController::Acceleration();
    _turbo = InputController::Turbo();
    // The command is cancelled in the cached fields, not in DriveCommand, so FixedUpdate and
    // IsConsumingEnergy see the same result. An empty battery zeroes either direction, and the
    // motors then run as if no pedal were down.
    if (_energy.BatteryLevel() <= 0) _horizontal = 0;
    if (_energy.TurboLevel() <= 0) _turbo = false;

    CalculateRpm(_horizontal);
    if (_horizontal != 0) ProcessFuelLevel(_horizontal);
    if (_turbo) ProcessTurboLevel();
}

void RoverController::UpdateCamera() {
    if (_targetCamera) _targetCamera->SetSettings(GetPosition());
}

// Derives rpm from how fast the driven wheels really turn. Wheels at 1800 and 3600 average 2700,
// and against a top speed of -3600 that gives 0.75 once the sign is dropped. A released pedal aims
// for 0 even while the wheels still spin. A zero top speed is excluded because it is the divisor.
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
    _energy.DrainBattery(_fuelConsupmtion, engine::Time::deltaTime());
}

void RoverController::ProcessTurboLevel() {
    const TurboUpgradeController* turbo = Installed<UpgradeType::Turbo>();
    _energy.DrainTurbo(turbo ? turbo->Consumption : 0.0f, engine::Time::deltaTime());
}

// ---------------------------------------------------------------- every physics step

void RoverController::FixedUpdate() {
    // After the finish a command of 0 switches the motors off, unless _stop holds the wheels. In
    // the other states outside Play the method leaves the joints as they were last set.
    if (GameplayController::State() == GameplayState::Finished) {
        SetMotorState(0, false);
        return;
    }
    if (!IsPlaying()) return;

    // Reverse latches until the brake pedal is let go. With a threshold of 2, a rover rolling at 5
    // brakes, starts reversing once it drops to 2, and goes on reversing when its backward speed
    // exceeds 2. This is settled before SetMotorState, which reads _isReversing.
    if (_horizontal >= 0) {
        _isReversing = false;
    } else if (!_isReversing && _body) {
        // The brake pedal brakes until the rover is slow enough or already rolling back.
        if (Velocity() <= _reverseSpeedTreshold || _body->velocity().x < 0) _isReversing = true;
    }

    SetMotorState(_horizontal, _turbo);
    const TurboUpgradeController* turbo = Installed<UpgradeType::Turbo>();
    // SetTurboState uses the installed turbo unchecked, so this test protects it. It is called
    // with false as well, which is what turns the emission off.
    if (turbo && !turbo->Disabled) SetTurboState(_turbo);
}

void RoverController::SetMotorState(std::int32_t value, bool turbo) {
    const std::int32_t tilt = InputController::Tilt();
    const TransmissionUpgradeController* transmission = Installed<UpgradeType::Transmission>();
    StabilizerUpgradeController* stabilizer = Installed<UpgradeType::Stabilizer>();
    for (size_t i = 0; i < _wheels.size(); ++i) {
        AxisControllerBase* axis = _wheels[i].Get();
        if (!axis) continue;
        // Without a transmission the share is 0, so the motors get a target speed but no driving
        // torque.
        const float share = transmission ? transmission->GetRatioByIndex(static_cast<int>(i)) : 0.0f;
        float speed = 0;
        float torque = 0;
        // Four cases: forward, reverse, braking and no pedal. With a top speed of -3600, an engine
        // torque of 100 and a share of 0.5, forward asks for -3600 at torque 50, and turbo for
        // -10800 at the same 50. Braking asks for speed 0 with unlimited torque. With no pedal the
        // motor is off and the wheel rolls freely.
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
        // A stop overrides the pedals, and the motor stays on even at value 0, since a motor that
        // is off would let the wheel roll.
        if (_stop) {
            axis->ApplyMotor(true, 0, kUnlimitedTorque);
        } else {
            axis->ApplyMotor(value != 0, speed, torque);
        }
        // The stabilizer pushes within the same pass, so the chassis gets its torque once per axis.
        ApplyStabilizer(tilt);
        if (stabilizer) stabilizer->SetTilt(tilt);
    }
}

// Turns the chassis against the sign of the tilt: the back pedal (-1) gives a positive,
// counter-clockwise torque, the forward pedal a clockwise one.
void RoverController::ApplyStabilizer(std::int32_t tilt) {
    const StabilizerUpgradeController* stabilizer = Installed<UpgradeType::Stabilizer>();
    if (!stabilizer || !_body) return;
    if (tilt != 0 && _isUpsideDown) {
        // The righting torque builds up while the pedal is held. It grows on every call, and there
        // is one call per axis: a grow speed of 100 at a 0.02 s step adds 2 per call, so 4 per
        // step with two axes, up to the maximum.
        _upsideDownTorque =
            engine::MoveTowards(_upsideDownTorque, stabilizer->MaxUpsidedownRotationTorque,
                                engine::Time::fixedDeltaTime() * stabilizer->UpsidedownGrowSpeed);
        _body->AddTorque(_upsideDownTorque * static_cast<float>(-tilt));
    } else if (tilt != 0) {
        _body->AddTorque(stabilizer->RotationTorque * static_cast<float>(-tilt));
    } else if (_isUpsideDown) {
        // Letting go of the tilt pedals drops the torque back to its starting value, so the next
        // attempt builds up again.
        _upsideDownTorque = stabilizer->UpsidedownRotationTorque;
    }
}

// The caller must make sure a turbo is installed.
void RoverController::SetTurboState(bool turbo) {
    TurboUpgradeController* installed = Installed<UpgradeType::Turbo>();
    if (turbo && _body) {
        const float radians = _body->rotation() * engine::kDegToRad;
        // Unit vector along the chassis, so the push follows its slope: level gives (1, 0), and at
        // 90 degrees the force points straight up.
        const engine::Vec2 along{std::cos(radians), std::sin(radians)};
        _body->AddForce(along * installed->Force);
    }
    installed->SetEmission(turbo);
}

void RoverController::OnShot(std::int32_t ammoCount) {
    OnAmmoChanged.Invoke(ammoCount);
}

// ---------------------------------------------------------------- crash and damage

void RoverController::SetIsUpsideDown(bool value) {
    _isUpsideDown = value;
    // An overturned rover has its wheels held, and righting it frees them.
    _stop = value;
    const StabilizerUpgradeController* stabilizer = Installed<UpgradeType::Stabilizer>();
    // Reset on each change, so every overturn starts from the initial torque and not from what the
    // last one had built up.
    _upsideDownTorque = stabilizer ? stabilizer->UpsidedownRotationTorque : 0.0f;
    OnRoverUpsideDownChanged.Invoke(value);
}

float RoverController::ChassisRotation() {
    // Looks the body up on demand, so the angle can be asked for before Init has run; without a
    // body the transform's rotation stands in.
    if (!_body) FindBody();
    return _body ? _body->rotation() : _transform->rotation();
}

void RoverController::StartCrush() {
    _upsideDownWatch.Stop(*this);
    SetIsUpsideDown(false);
    // The rest of the wreck hangs on the bang: its animation calls SwithRover, which raises
    // OnRoverSwitched and so runs ComleteDeath.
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
    if (const WheelUpgradeController* wheels = Installed<UpgradeType::Wheels>()) {
        for (const auto& wheel : wheels->Wheels) {
            if (!wheel) continue;
            // Taken out of the rover first, so that deactivating the rover below does not take the
            // wheel with it.
            wheel->SetParent(nullptr);
            auto* body = wheel->GetComponent<engine::Rigidbody2D>();
            if (!body) continue;
            const engine::Vec3 direction = BlastDirection(wheel->transform().position(), centre);
            const float strength = engine::Random::Range(kDebrisImpulseMin, kDebrisImpulseMax);
            // Scaled by mass, so at equal strength a heavy wheel leaves as fast as a light one.
            body->AddForce(direction.xy() * (strength * body->mass() * kDebrisImpulseScale),
                           engine::ForceMode::Impulse);
        }
    }
    gameObject().SetActive(false);

    // The rover may be destroyed during the delay, for example with its level. The reference is
    // tested when the call comes, where a captured raw pointer would dangle.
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
    // Reaching exactly 0 already wrecks the rover: 10 health and 10 damage are enough.
    if (_currentHealth <= 0) StartCrush();
}

float RoverController::IdleDamage() const {
    return Mass() / 6.0f;
}

float RoverController::EnemyMassMultiplier() const {
    const MaleUpgradeController* male = Installed<UpgradeType::Male>();
    return male ? male->EnemyMassMultiplier : 1.0f;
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
    // The sign of this cross product tells the side of the line. With the front point at (2, 0)
    // and the rear at (0, 0), a position of (1, -1) gives -2 * 1 - (-1) * 0 = -2, which is below,
    // while (1, 1) gives 2. A point on the line gives 0 and does not count as below. Without the
    // sorting above, swapped points would flip the answer.
    const float c = (_p2.x - _p1.x) * (_p2.y - position.y) - (_p2.x - position.x) * (_p2.y - _p1.y);
    return c < 0;
}

// ---------------------------------------------------------------- hangar

void RoverController::SetHangarMode(bool isOpened) {
    // Has to precede Init, which looks at enabled() to choose between the garage place and
    // becoming CurrentRover.
    SetEnabled(false);
    Init(false);
    _hangar.Freeze(*this, isOpened);
}

void RoverController::CalculateGaragePosition() {
    _hangar.Place(*this);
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
    _upgrades.Fields(v);
    // Values held by helpers such as _hangar and _upsideDownWatch are listed under plain rover
    // field names, so a designer sees them as the rover's own.
    v("_garagePosition", _hangar.GaragePosition);
    v("Health", Health);
    v("_roverP1", _roverP1);
    v("_roverP2", _roverP2);
    v("_crushVelocityTreshold", _upsideDownWatch.CrushVelocityTreshold);
    v("_bang", _bang);
}
