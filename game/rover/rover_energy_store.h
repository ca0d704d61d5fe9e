#pragma once
// The rover's two energy stores, battery and turbo: their levels and capacities, the drain, and the
// publishing of every change through the rover's events (the HUD's bars and the session's energy check
// listen to those). A rover without a turbo has a turbo capacity of 0 and publishes 0/0 for its level.
#include "engine/core/event.h"

class RoverEnergyStore {
public:
    RoverEnergyStore(engine::Event<float>& onBatteryChanged, engine::Event<float>& onTurboChanged,
                     engine::Event<float>& onMaxBatteryChanged, engine::Event<float>& onMaxTurboChanged)
        : _onBatteryChanged(onBatteryChanged),
          _onTurboChanged(onTurboChanged),
          _onMaxBatteryChanged(onMaxBatteryChanged),
          _onMaxTurboChanged(onMaxTurboChanged) {}

    float BatteryLevel() const { return _batteryLevel; }
    float MaxBattery() const { return _maxBattery; }
    float TurboLevel() const { return _turboLevel; }
    float MaxTurbo() const { return _maxTurbo; }
    bool IsEmpty() const { return _batteryLevel <= 0 && _turboLevel <= 0; }

    // Each raises its event, also when the value is unchanged.
    void SetBatteryLevel(float value);
    void SetMaxBattery(float value);
    void SetTurboLevel(float value);
    void SetMaxTurbo(float value);
    // Assembly: both capacities published, then both stores full.
    void Fill(float batteryCapacity, float turboCapacity);
    // Takes `perSecond` x `seconds` out of a store, never below 0.
    void DrainBattery(float perSecond, float seconds);
    void DrainTurbo(float perSecond, float seconds);

private:
    engine::Event<float>& _onBatteryChanged;
    engine::Event<float>& _onTurboChanged;
    engine::Event<float>& _onMaxBatteryChanged;
    engine::Event<float>& _onMaxTurboChanged;
    float _batteryLevel = 0;
    float _maxBattery = 0;
    float _turboLevel = 0;
    float _maxTurbo = 0;
};
