#pragma once
// The rover: the component at the root of every rover template ("Objects/Rovers/<id>"). It assembles
// the vehicle from the installed upgrade steps (its UpgradeTable), turns the drive command into joint
// motor commands, pushes with the turbo and turns the chassis with the stabilizer, reads the engine
// speed for the tachometer and the engine sound, counts the distance, feeds the camera and blows up.
// Three duties have small classes of their own: the battery and turbo stores (RoverEnergyStore), the
// watch for lying on its back (RoverUpsideDownWatch) and the frozen hangar display
// (RoverHangarDisplay).
//
// The session spawns it, wires its listeners, then calls InitSoundEffects, SetPosition, SetCamera and
// StartGameplay; the rover assembles itself on its own first frame and publishes its capacities then.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/world_ref.h"
#include "game/data/upgrade_type.h"
#include "game/rover/rover_energy_store.h"
#include "game/rover/rover_hangar_display.h"
#include "game/rover/rover_upside_down_watch.h"
#include "game/rover/upgrade_table.h"

namespace engine {
class AudioSource;
class Rigidbody2D;
}  // namespace engine

class AxisControllerBase;
class CameraController;
class RoverBangController;
class SoundManager;
class WheelController;

class RoverController : public engine::Component {
    VR_COMPONENT(RoverController)
public:
    // The rover of the running level; hangar copies (disabled components) never register.
    static constexpr engine::WorldRef<RoverController> CurrentRover{};

    // Equals the rover's RoverInfo.Id.
    std::string Id;
    // Chassis-local centre of mass, given to the chassis body at set-up.
    engine::Vec2 CenterOfMass;
    // Base health; the ram adds its bonus at assembly.
    std::int32_t Health = 1000;

    // ---- events ----
    engine::Event<float> OnBatteryChanged;          // battery level / capacity
    engine::Event<float> OnTurboChanged;            // turbo level / capacity (0/0 for a rover without turbo)
    engine::Event<std::int32_t> OnDistanceChanged;  // new greatest whole distance
    engine::Event<float> OnMaxFuelChanged;          // battery capacity
    engine::Event<float> OnMaxTurboChanged;         // turbo capacity
    engine::Event<float> OnRpmChanged;              // smoothed engine speed, fraction of the top speed
    engine::Event<> OnRoverCrushed;                 // the wreck is complete
    engine::Event<bool> OnRoverUpsideDownChanged;
    engine::Event<std::int32_t> OnAmmoChanged;  // bullets left

    // ---- set-up and control ----
    // Assembles the rover (first frame in a level with false; the hangar with true for point filtering).
    void Init(bool usePointFilter);
    // Engine loop on the sound manager's "car_engine" source; follows the session's pause event.
    void InitSoundEffects();
    // Places the rover and makes that x the start of the distance count.
    void SetPosition(engine::Vec3 position);
    // Places the rover without moving the start of the distance count.
    void SetTestMode(engine::Vec3 carTestPosition);
    void SetCamera(CameraController* targetCamera);
    // Starts the upside-down watch.
    void StartGameplay();
    // Brake lock: every wheel held fast.
    void StopNearBase();
    // Deactivates the rover's object.
    void Finish();
    // The run has ended: engine down, watch stopped, flames and exhaust off.
    void OnGameFinished();
    engine::Vec3 GetPosition() const;

    // ---- properties ----
    float Velocity() const;
    float Mass() const;
    float Rpm() const { return _rpm; }
    // The smoothing step toward `target` (also sets the engine's pitch and volume).
    void SetRpm(float target);
    std::int32_t Ammo() const;
    std::int32_t Distance() const { return _distance; }
    // Stores and raises OnDistanceChanged only when the value grows.
    void SetDistance(std::int32_t value);
    float BatteryLevel() const { return _energy.BatteryLevel(); }
    void SetBatteryLevel(float value) { _energy.SetBatteryLevel(value); }
    float MaxBattery() const { return _energy.MaxBattery(); }
    void SetMaxBattery(float value) { _energy.SetMaxBattery(value); }
    float TurboLevel() const { return _energy.TurboLevel(); }
    void SetTurboLevel(float value) { _energy.SetTurboLevel(value); }
    float MaxTurbo() const { return _energy.MaxTurbo(); }
    void SetMaxTurbo(float value) { _energy.SetMaxTurbo(value); }
    const std::vector<engine::Ref<AxisControllerBase>>& Wheels() const { return _wheels; }
    bool IsConsumingEnergy() const;
    bool IsConsumingTurbo() const { return _turbo; }
    // Every category has its last step installed.
    bool IsRoverFullyUpgraded() const;

    // The upgrade ladders of the template, one component per step, and the installed step of each
    // category (null before assembly).
    UpgradeTable& Upgrades() { return _upgrades; }
    const UpgradeTable& Upgrades() const { return _upgrades; }
    template <UpgradeType T>
    UpgradeTable::ComponentOf<T>* Installed() const {
        return _upgrades.Installed<T>();
    }

    // Drive parameters worked out at assembly.
    float CurrentForwardMaxSpeed() const { return _currentForwardMaxSpeed; }
    float CurrentReverseMaxSpeed() const { return _currentReverseMaxSpeed; }
    float EngineTorque() const { return _engineTorque; }
    float FuelConsumption() const { return _fuelConsupmtion; }
    bool IsReversing() const { return _isReversing; }
    bool IsStopped() const { return _stop; }
    const std::vector<engine::Ref<AxisControllerBase>>& ActiveWheelsJoints() const {
        return _activeWheelsJoints;
    }
    const std::vector<engine::Ref<WheelController>>& WheelsControllers() const { return _wheelsControllers; }

    // ---- crash, damage, hangar ----
    // Stores the flag and with it the brake lock, resets the upside-down torque and raises
    // OnRoverUpsideDownChanged (also when the value is unchanged).
    void SetIsUpsideDown(bool value);
    bool IsUpsideDown() const { return _isUpsideDown; }
    // The chassis body's rotation in degrees (the object's when it has no body).
    float ChassisRotation();
    float UpsideDownTorque() const { return _upsideDownTorque; }
    // Ends the run in a bang.
    void StartCrush();
    // The last stage of the wreck: bang and wheels left in the level, rover gone, crash reported 2 s later.
    void ComleteDeath();
    void SetCrushed();
    void TakeDamage(std::int32_t value);
    std::int32_t CurrentHealth() const { return _currentHealth; }
    // What a breakable object loses per physics step while the rover leans on it.
    float IdleDamage() const;
    float EnemyMassMultiplier() const;
    // Whether `position` lies below the line through the two underside reference points.
    bool IsBellowLine(engine::Vec3 position);
    // Frozen display in the hangar, dark grey while the rover is still locked.
    void SetHangarMode(bool isOpened);
    void CalculateGaragePosition();
    void SetScale(float scale);
    engine::Vec3 GaragePosition() const { return _hangar.GaragePosition; }
    RoverBangController* Bang() const { return _bang.Get(); }

    // ---- engine callbacks ----
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void FindBody();
    void InitUpgrades();
    void UpdateCamera();
    void CalculateRpm(std::int32_t value);
    void ProcessFuelLevel(std::int32_t value);
    void ProcessTurboLevel();
    void SetMotorState(std::int32_t value, bool turbo);
    void ApplyStabilizer(std::int32_t tilt);
    void SetTurboState(bool turbo);
    void OnShot(std::int32_t ammoCount);
    void OnGamePaused(bool isPaused);

    // ---- drive and energy ----
    RoverEnergyStore _energy{OnBatteryChanged, OnTurboChanged, OnMaxFuelChanged, OnMaxTurboChanged};
    std::int32_t _distance = 0;
    float _startPosition = 0;
    std::vector<engine::Ref<AxisControllerBase>> _wheels;
    std::vector<engine::Ref<AxisControllerBase>> _activeWheelsJoints;
    float _fuelConsupmtionMultiplierForFullUpgrade = 0.85f;
    engine::Ref<engine::Rigidbody2D> _body;
    float _reverseSpeedTreshold = 0.5f;
    bool _isReversing = false;
    engine::Ref<CameraController> _targetCamera;
    float _rpm = 0;
    float _currentForwardMaxSpeed = 0;
    float _engineTorque = 0;
    float _fuelConsupmtion = 0;
    float _currentReverseMaxSpeed = 0;
    float _engineTargetVolume = 1;
    engine::AudioClipPtr _engineAudioClip;
    float _engineSoundPitchMin = 0.8f;
    float _engineSoundPitchMax = 2.5f;
    bool _floatVolumeForEngine = false;
    float _engineIdleVolume = 0;  // with the volume following the rpm: the share left at rest
    float _engineSoundGain = 1;   // the engine's level in the mix
    engine::Ref<engine::AudioSource> _engineAudioSource;
    engine::Ref<SoundManager> _soundManager;  // the owner of the engine's source
    bool _stop = false;
    engine::Transform* _transform = nullptr;
    std::int32_t _horizontal = 0;
    bool _turbo = false;

    // ---- assembly ----
    UpgradeTable _upgrades;
    std::vector<engine::Ref<WheelController>> _wheelsControllers;
    engine::Subscription _gunSubscription = 0;
    engine::Ref<GunUpgradeController> _subscribedGun;
    engine::Subscription _pauseSubscription = 0;

    // ---- crash and hangar ----
    bool _isUpsideDown = false;
    float _upsideDownTorque = 0;
    RoverUpsideDownWatch _upsideDownWatch;
    RoverHangarDisplay _hangar;
    std::int32_t _currentHealth = 1000;
    engine::Ref<engine::GameObject> _roverP1;
    engine::Ref<engine::GameObject> _roverP2;
    engine::Ref<RoverBangController> _bang;
    engine::Vec2 _p1;
    engine::Vec2 _p2;
};
