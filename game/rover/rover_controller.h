#pragma once
// The rover: the component at the root of every rover template ("Objects/Rovers/<id>"). It assembles
// the vehicle from the installed upgrade steps, turns the drive command into joint motor commands,
// pushes with the turbo and turns the chassis with the stabilizer, keeps the battery and turbo stores,
// reads the engine speed for the tachometer and the engine sound, counts the distance, feeds the
// camera, watches for lying on its back, blows up, and shows itself frozen in the hangar.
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

namespace engine {
class AudioSource;
class Rigidbody2D;
}  // namespace engine

class AxisControllerBase;
class BatteryUpgradeController;
class CameraController;
class EngineUpgradeController;
class GunUpgradeController;
class MaleUpgradeController;
class RoverBangController;
class SoundManager;
class StabilizerUpgradeController;
class SuspensionUpgradeController;
class TransmissionUpgradeController;
class TurboUpgradeController;
class WheelController;
class WheelUpgradeController;

class RoverController : public engine::Component {
    VR_COMPONENT(RoverController)
public:
    // The rover of the running level; hangar copies (disabled components) never register.
    inline static engine::Ref<RoverController> CurrentRover;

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
    float BatteryLevel() const { return _batteryLevel; }
    void SetBatteryLevel(float value);
    float MaxBattery() const { return _maxBattery; }
    void SetMaxBattery(float value);
    float TurboLevel() const { return _turboLevel; }
    void SetTurboLevel(float value);
    float MaxTurbo() const { return _maxTurbo; }
    void SetMaxTurbo(float value);
    const std::vector<engine::Ref<AxisControllerBase>>& Wheels() const { return _wheels; }
    bool IsConsumingEnergy() const;
    bool IsConsumingTurbo() const { return _turbo; }
    // Every category has its last step installed.
    bool IsRoverFullyUpgraded() const;

    // The upgrade lists of the template, one component per ladder step.
    std::vector<engine::Ref<EngineUpgradeController>>& EngineUpgrades() { return _engineUpgrades; }
    std::vector<engine::Ref<TransmissionUpgradeController>>& TransmissionUpgrades() {
        return _transmissionUpgrades;
    }
    std::vector<engine::Ref<SuspensionUpgradeController>>& SuspensionUpgrades() {
        return _suspensionUpgrades;
    }
    std::vector<engine::Ref<WheelUpgradeController>>& WheelsUpgrades() { return _wheelsUpgrades; }
    std::vector<engine::Ref<GunUpgradeController>>& GunUpgrades() { return _gunUpgrades; }
    std::vector<engine::Ref<MaleUpgradeController>>& MaleUpgrades() { return _maleUpgrades; }
    std::vector<engine::Ref<TurboUpgradeController>>& TurboUpgrades() { return _turboUpgrades; }
    std::vector<engine::Ref<StabilizerUpgradeController>>& StabilizerUpgrades() {
        return _stabilizerUpgrades;
    }
    std::vector<engine::Ref<BatteryUpgradeController>>& FuelUpgrades() { return _fuelUpgrades; }

    // The installed step of each category (null before assembly).
    EngineUpgradeController* CurrentEngine() const { return _currentEngine.Get(); }
    TransmissionUpgradeController* CurrentTransmission() const { return _currentTransmission.Get(); }
    SuspensionUpgradeController* CurrentSuspension() const { return _currentSuspension.Get(); }
    WheelUpgradeController* CurrentWheels() const { return _currentWheels.Get(); }
    GunUpgradeController* CurrentGun() const { return _currentGun.Get(); }
    MaleUpgradeController* CurrentMale() const { return _currentMale.Get(); }
    TurboUpgradeController* CurrentTurbo() const { return _currentTurbo.Get(); }
    StabilizerUpgradeController* CurrentStabilizer() const { return _currentStabilizer.Get(); }
    BatteryUpgradeController* CurrentBattery() const { return _currentBattery.Get(); }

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
    engine::Vec3 GaragePosition() const { return _garagePosition; }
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
    template <class T>
    T* GetInstalledUpgrade(std::vector<engine::Ref<T>>& list);
    template <class T>
    static bool IsLastInstalled(const std::vector<engine::Ref<T>>& list, const engine::Ref<T>& current);
    void UpdateCamera();
    void CalculateRpm(std::int32_t value);
    void ProcessFuelLevel(std::int32_t value);
    void ProcessTurboLevel();
    void SetMotorState(std::int32_t value, bool turbo);
    void ApplyStabilizer(std::int32_t tilt);
    void SetTurboState(bool turbo);
    void OnShot(std::int32_t ammoCount);
    void OnGamePaused(bool isPaused);
    engine::Routine CheckUpsideDown();

    // ---- drive and energy ----
    float _batteryLevel = 0;
    float _turboLevel = 0;
    std::int32_t _distance = 0;
    float _startPosition = 0;
    float _maxBattery = 0;
    float _maxTurbo = 0;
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
    std::vector<engine::Ref<EngineUpgradeController>> _engineUpgrades;
    std::vector<engine::Ref<TransmissionUpgradeController>> _transmissionUpgrades;
    std::vector<engine::Ref<SuspensionUpgradeController>> _suspensionUpgrades;
    std::vector<engine::Ref<WheelUpgradeController>> _wheelsUpgrades;
    std::vector<engine::Ref<GunUpgradeController>> _gunUpgrades;
    std::vector<engine::Ref<MaleUpgradeController>> _maleUpgrades;
    std::vector<engine::Ref<TurboUpgradeController>> _turboUpgrades;
    std::vector<engine::Ref<StabilizerUpgradeController>> _stabilizerUpgrades;
    std::vector<engine::Ref<BatteryUpgradeController>> _fuelUpgrades;
    engine::Ref<EngineUpgradeController> _currentEngine;
    engine::Ref<TransmissionUpgradeController> _currentTransmission;
    engine::Ref<SuspensionUpgradeController> _currentSuspension;
    engine::Ref<WheelUpgradeController> _currentWheels;
    engine::Ref<GunUpgradeController> _currentGun;
    engine::Ref<MaleUpgradeController> _currentMale;
    engine::Ref<TurboUpgradeController> _currentTurbo;
    engine::Ref<StabilizerUpgradeController> _currentStabilizer;
    engine::Ref<BatteryUpgradeController> _currentBattery;
    std::vector<engine::Ref<WheelController>> _wheelsControllers;
    engine::Subscription _gunSubscription = 0;
    engine::Ref<GunUpgradeController> _subscribedGun;
    engine::Subscription _pauseSubscription = 0;

    // ---- crash and hangar ----
    bool _isUpsideDown = false;
    float _upsideDownTorque = 0;
    engine::Vec3 _garagePosition;
    std::int32_t _currentHealth = 1000;
    engine::Ref<engine::GameObject> _roverP1;
    engine::Ref<engine::GameObject> _roverP2;
    float _crushVelocityTreshold = 0.05f;
    engine::Ref<RoverBangController> _bang;
    engine::Vec2 _p1;
    engine::Vec2 _p2;
    engine::RoutineHandle _upsideDownRoutine = 0;
};
