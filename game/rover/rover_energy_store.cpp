/*
 * Every write to a level or capacity goes straight out through the matching event, levels as a
 * fraction and capacities as they are. Draining runs through the level setters, so it publishes
 * too. A level is divided by the capacity held at that moment, so capacities have to be set first.
 */
#include "game/rover/rover_energy_store.h"

#include "engine/core/math.h"

void RoverEnergyStore::SetBatteryLevel(float value) {
    _batteryLevel = value;
    _onBatteryChanged.Invoke(_batteryLevel / _maxBattery);
}

void RoverEnergyStore::SetMaxBattery(float value) {
    _maxBattery = value;
    _onMaxBatteryChanged.Invoke(_maxBattery);
}

void RoverEnergyStore::SetTurboLevel(float value) {
    _turboLevel = value;
    // 0/0 for a rover without a turbo; the HUD hides its turbo for a capacity of 0.
    _onTurboChanged.Invoke(_turboLevel / _maxTurbo);
}

void RoverEnergyStore::SetMaxTurbo(float value) {
    _maxTurbo = value;
    _onMaxTurboChanged.Invoke(_maxTurbo);
}

void RoverEnergyStore::Fill(float batteryCapacity, float turboCapacity) {
    // Filling to 400 then publishes 400 / 400 = 1.
    SetMaxBattery(batteryCapacity);
    SetMaxTurbo(turboCapacity);
    SetBatteryLevel(batteryCapacity);
    SetTurboLevel(turboCapacity);
}

void RoverEnergyStore::DrainBattery(float perSecond, float seconds) {
    // MoveTowards stops at its target: 0.3 left minus 20 x 0.02 = 0.4 gives 0.
    SetBatteryLevel(engine::MoveTowards(_batteryLevel, 0.0f, perSecond * seconds));
}

void RoverEnergyStore::DrainTurbo(float perSecond, float seconds) {
    SetTurboLevel(engine::MoveTowards(_turboLevel, 0.0f, perSecond * seconds));
}
