#pragma once
// Smooth drawing between physics steps. Physics steps 50 times a second while the display draws at its
// own rate (60, 120, 144 Hz); drawn straight from the stepped poses, the world would stand still in
// some frames and jump in others. So whatever moves with the steps (rigid bodies, and any object given
// an InterpolatedTransform: a camera riding a body, layers scrolled by it) is drawn a fraction of a
// step behind the simulation: between its poses after the last two frames that stepped, by the
// clock's step fraction. A camera moved by hand every frame is drawn where it is.
//
// Drawing only borrows the poses. While a DrawPoses scope lives, the tracked transforms hold the
// in-between local position and rotation (written without bumping their version, so physics sees no
// move); when it ends the exact values come back, bit for bit. Nothing the simulation reads changes,
// so scripted runs stay exactly deterministic.
//
// Poses are taken when drawing begins. In a frame that stepped, the pose taken at the last stepped
// frame becomes the earlier one and the present pose the later one. In a frame without steps an object
// that moved anyway (placed by a script, teleported) is drawn where it is. Snap() forgets the earlier
// pose (a teleport: no blending across it); Carry() moves the earlier pose along (a tiled layer moved
// on by a whole tile keeps blending). An object first seen is drawn where it is.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace engine {

class Transform;

class PoseInterpolation : public WorldSystem {
public:
    explicit PoseInterpolation(World& world) : _world(world) {}
    static PoseInterpolation& Of(World& world) { return world.System<PoseInterpolation>(); }

    // Tracking is counted: a transform tracked by its body and its camera stays tracked until both let go.
    void Track(Transform& transform);
    void Untrack(Transform& transform);
    bool IsTracked(const Transform& transform) const;
    void Snap(Transform& transform);
    void Carry(Transform& transform, Vec2 offset);
    int trackedCount() const { return static_cast<int>(_entries.size()); }

    // A developer switch for the whole engine: off draws the exact stepped poses.
    static void SetEnabled(bool enabled);
    static bool enabled();

    // Takes this frame's poses and writes the in-between ones; the destructor puts the exact ones back.
    class DrawPoses {
    public:
        explicit DrawPoses(World& world);
        ~DrawPoses();
        DrawPoses(const DrawPoses&) = delete;
        DrawPoses& operator=(const DrawPoses&) = delete;

    private:
        PoseInterpolation* _system;
    };

private:
    struct Pose {
        float x = 0, y = 0, rotation = 0;
        bool operator==(const Pose&) const = default;
    };
    struct Entry {
        Transform* transform = nullptr;
        int owners = 1;
        bool fresh = true;  // no pose taken yet, or snapped: draw where it is
        Pose earlier, later, exact;
        std::int64_t earlierStep = 0, laterStep = 0;
    };
    Entry* Find(const Transform& transform);
    static Pose Read(const Transform& transform);
    static void Write(Transform& transform, const Pose& pose);
    void Apply();
    void Restore();

    World& _world;
    std::vector<Entry> _entries;
    bool _applied = false;
};

}  // namespace engine
