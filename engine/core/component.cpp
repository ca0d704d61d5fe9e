/*
 * Switches a component on and off and forwards its routine calls to the world's routines, each
 * call tolerating a component that has no object yet.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_object) return;
    if (enabled) {
        if (_object->activeInHierarchy()) _object->AwakeAndEnable(*this);
    } else if (_live) {
        // Cleared before the callback, so isActiveAndEnabled() is already false inside OnDisable.
        // A component that is not live gets no OnDisable.
        _live = false;
        _object->world().LeaveFrameLists(*this);
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_object || !_object->activeInHierarchy()) {
        Log::Warning("A routine cannot start on the inactive object ", _object ? _object->Path() : "?");
        return 0;
    }
    return _object->world().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (_object && handle) _object->world().Routines().Stop(handle);
    // Zeroed even when nothing was stopped.
    handle = 0;
}

void Component::StopAllRoutines() {
    if (_object) _object->world().Routines().StopAllOf(this);
}

}  // namespace engine
