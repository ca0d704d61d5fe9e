#pragma once
// Position (x, y, and z for drawing order), rotation about z in degrees and scale, local to the parent.
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class GameObject;

// Told when a transform's own local position is set, or when it or an object above it gets another
// parent (an interface element marks its canvas's layout out of date this way). At most one per
// transform; it must outlive its registration.
class TransformWatcher {
public:
    virtual void LocalPositionChanged() = 0;
    virtual void HierarchyChanged() = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}

    Vec3 localPosition() const { return _localPosition; }
    float localRotation() const { return _localRotation; }
    Vec3 localScale() const { return _localScale; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec3 s);

    Vec3 position() const;
    float rotation() const;  // world rotation in degrees (sum along the parents)
    Vec3 lossyScale() const;
    void SetPosition(Vec3 p);
    void SetPosition(Vec2 p) { SetPosition(Vec3(p, position().z)); }
    void SetRotation(float degrees);
    // Sets world position and rotation together (physics writes poses back this way).
    void SetWorldPose(Vec2 p, float degrees);

    Affine2 LocalMatrix() const {
        return Affine2::Trs(_localPosition.xy(), _localRotation, _localScale.xy());
    }
    // Kept from one call to the next while neither this transform nor one above it moves (a body's
    // parent is asked for it once per child, drawing asks every frame).
    const Affine2& LocalToWorld() const;
    const Affine2& WorldToLocal() const;
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }
    Vec2 right() const;  // the local x axis in world space, unit length
    Vec2 up() const;

    Transform* parent() const;
    GameObject& gameObject() const { return _owner; }
    // Bumped whenever this transform or a parent moves; lets systems notice outside moves cheaply.
    std::uint32_t version() const { return _version; }
    void SetWatcher(TransformWatcher* watcher) { _watcher = watcher; }
    TransformWatcher* watcher() const { return _watcher; }

private:
    friend class GameObject;
    friend class SceneBuilder;
    friend class PoseInterpolation;  // lends drawing in-between poses without a version bump
    void Touch();
    bool MatricesCurrent() const { return _matricesVersion == _version && _matricesEpoch == s_lentPoseEpoch; }
    // Bumped when poses are lent or given back without a version bump: every kept matrix is stale.
    static void LentPosesChanged() { ++s_lentPoseEpoch; }
    static inline std::uint32_t s_lentPoseEpoch = 0;
    GameObject& _owner;
    Vec3 _localPosition{};
    float _localRotation = 0;
    Vec3 _localScale{1, 1, 1};
    std::uint32_t _version = 1;
    TransformWatcher* _watcher = nullptr;
    // LocalToWorld and its inverse as of _matricesVersion (0: never worked out).
    mutable Affine2 _localToWorld, _worldToLocal;
    mutable std::uint32_t _matricesVersion = 0, _matricesEpoch = 0;
    mutable bool _inverseKnown = false;
};

}  // namespace engine
