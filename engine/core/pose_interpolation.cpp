/*
 * Swaps blended poses into the tracked transforms for drawing and puts the exact ones back
 * afterwards. Apply reads each pose, updates the entry's two remembered poses and their step
 * counts, then writes the blend; Restore must follow before the simulation reads the transforms
 * again. DrawPoses pairs the two calls, and its scopes must not nest in one world, as a second
 * Apply would take blended poses for exact ones.
 */
#include "engine/core/pose_interpolation.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace engine {
namespace {
bool g_enabled = true;
}  // namespace

void PoseInterpolation::SetEnabled(bool enabled) {
    g_enabled = enabled;
}
bool PoseInterpolation::enabled() {
    return g_enabled;
}

// The pointer leads into _entries, so it is good only until Track adds an entry or Untrack erases
// one.
PoseInterpolation::Entry* PoseInterpolation::Find(const Transform& transform) {
    for (Entry& e : _entries) {
        if (e.transform == &transform) return &e;
    }
    return nullptr;
}

void PoseInterpolation::Track(Transform& transform) {
    if (Entry* e = Find(transform)) {
        ++e->owners;
        return;
    }
    Entry entry;
    entry.transform = &transform;
    _entries.push_back(entry);
}

void PoseInterpolation::Untrack(Transform& transform) {
    Entry* e = Find(transform);
    if (!e || --e->owners > 0) return;
    // Restore can no longer reach this transform once its entry is gone, so a blended pose is
    // replaced by the exact one first.
    if (_applied) Write(*e->transform, e->exact);
    _entries.erase(_entries.begin() + (e - _entries.data()));
}

bool PoseInterpolation::IsTracked(const Transform& transform) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.transform == &transform; });
}

void PoseInterpolation::Snap(Transform& transform) {
    if (Entry* e = Find(transform)) e->fresh = true;
}

void PoseInterpolation::Carry(Transform& transform, Vec2 offset) {
    Entry* e = Find(transform);
    if (!e) return;
    // The remembered poses are local, so a world offset is turned into the parent's space; as a
    // direction, it takes no translation.
    if (Transform* parent = transform.parent()) offset = parent->WorldToLocal().ApplyVector(offset);
    // Both poses shift alike, which keeps the motion between them: x from 0 to 1 carried by 10
    // becomes 10 to 11.
    e->earlier.x += offset.x;
    e->earlier.y += offset.y;
    e->later.x += offset.x;
    e->later.y += offset.y;
}

PoseInterpolation::Pose PoseInterpolation::Read(const Transform& t) {
    return {t._localPosition.x, t._localPosition.y, t._localRotation};
}

void PoseInterpolation::Write(Transform& t, const Pose& pose) {
    Transform::LentPosesChanged();
    t._localPosition.x = pose.x;
    t._localPosition.y = pose.y;
    t._localRotation = pose.rotation;
}

void PoseInterpolation::Apply() {
    const TimeState& clock = _world.Clock();
    const std::int64_t now = clock.fixedStepCount;
    // Drawing runs one step behind the simulation, so there is always a later pose to blend towards.
    const double drawStep = static_cast<double>(now - 1) + clock.stepFraction;
    for (Entry& e : _entries) {
        const Pose pose = Read(*e.transform);
        // Saved before any way out of the loop body, because Restore writes this back for every
        // entry.
        e.exact = pose;
        if (e.fresh) {
            e.earlier = e.later = pose;
            e.earlierStep = e.laterStep = now;
            e.fresh = false;
        } else if (now != e.laterStep) {
            e.earlier = e.later;
            e.earlierStep = e.laterStep;
            e.later = pose;
            e.laterStep = now;
        } else if (!(pose == e.later)) {
            // Moved in a frame without a step: nothing to blend with.
            e.earlier = e.later = pose;
            e.earlierStep = now;
        }
        // Tested after the history is updated, so switching blending back on finds current poses.
        // Equal steps would also make span 0.
        if (!g_enabled || e.earlierStep == e.laterStep || e.earlier == e.later) continue;
        // More than one step may lie between the poses. With steps 8 and 10, now 10 and a fraction
        // of 0.25, drawStep is 9.25 and u is 1.25 / 2 = 0.625.
        const double span = static_cast<double>(e.laterStep - e.earlierStep);
        const float u =
            static_cast<float>(std::clamp((drawStep - static_cast<double>(e.earlierStep)) / span, 0.0, 1.0));
        Write(*e.transform,
              {e.earlier.x + (e.later.x - e.earlier.x) * u, e.earlier.y + (e.later.y - e.earlier.y) * u,
               e.earlier.rotation + (e.later.rotation - e.earlier.rotation) * u});
    }
    _applied = true;
}

void PoseInterpolation::Restore() {
    // Overwrites any change made to a tracked position or rotation since Apply.
    for (Entry& e : _entries) Write(*e.transform, e.exact);
    _applied = false;
}

PoseInterpolation::DrawPoses::DrawPoses(World& world) : _system(world.FindSystem<PoseInterpolation>()) {
    if (_system) _system->Apply();
}

PoseInterpolation::DrawPoses::~DrawPoses() {
    if (_system) _system->Restore();
}

}  // namespace engine
