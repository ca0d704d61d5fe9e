/*
 * Stores each pose relative to the parent and derives world values on demand by walking up the
 * parent chain. The local setters end in Touch, whose version bump makes LocalToWorld rebuild its
 * kept matrix on the next request. The world setters convert into the parent's space first, then
 * store local values.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = _owner.parent();
    return p ? &p->transform() : nullptr;
}

// Goes through the whole subtree, since each descendant's kept matrix contains this pose; the cost
// grows with the number of objects below.
void Transform::Touch() {
    ++_version;
    for (GameObject* child : _owner.children()) child->transform().Touch();
}

void Transform::SetLocalPosition(Vec3 p) {
    _localPosition = p;
    Touch();
    if (_watcher) _watcher->LocalPositionChanged();
}
void Transform::SetLocalRotation(float degrees) {
    _localRotation = degrees;
    Touch();
}
void Transform::SetLocalScale(Vec3 s) {
    _localScale = s;
    Touch();
}

const Affine2& Transform::LocalToWorld() const {
    if (!MatricesCurrent()) {
        // Worked out from the bottom up, always the same way, so a kept matrix and a fresh one agree
        // to the last bit.
        Affine2 m = LocalMatrix();
        // Parents multiply from the left, so a point passes through its own local matrix first and
        // the root's last.
        for (Transform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
        _localToWorld = m;
        _inverseKnown = false;
        _matricesVersion = _version;
        _matricesEpoch = s_lentPoseEpoch;
    }
    return _localToWorld;
}

const Affine2& Transform::WorldToLocal() const {
    // LocalToWorld must run first: rebuilding the matrix clears _inverseKnown.
    const Affine2& m = LocalToWorld();
    if (!_inverseKnown) {
        _worldToLocal = m.Inverse();
        _inverseKnown = true;
    }
    return _worldToLocal;
}

// z ignores rotation and scale and simply adds up: 1 under parents at 2 and 3 gives 6.
Vec3 Transform::position() const {
    float z = _localPosition.z;
    for (Transform* p = parent(); p; p = p->parent()) z += p->_localPosition.z;
    Vec2 xy = parent() ? parent()->LocalToWorld().Apply(_localPosition.xy()) : _localPosition.xy();
    return {xy, z};
}

float Transform::rotation() const {
    float r = _localRotation;
    for (Transform* p = parent(); p; p = p->parent()) r += p->_localRotation;
    return r;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = _localScale;
    for (Transform* p = parent(); p; p = p->parent())
        s = {s.x * p->_localScale.x, s.y * p->_localScale.y, s.z * p->_localScale.z};
    return s;
}

void Transform::SetPosition(Vec3 p) {
    Transform* par = parent();
    if (!par) {
        SetLocalPosition(p);
        return;
    }
    float parentZ = par->position().z;
    Vec2 local = par->WorldToLocal().Apply(p.xy());
    SetLocalPosition({local, p.z - parentZ});
}

void Transform::SetRotation(float degrees) {
    Transform* par = parent();
    SetLocalRotation(par ? degrees - par->rotation() : degrees);
}

// Writes the fields directly so that Touch and the watcher run once for both changes. z is left
// alone. Turning to 90 degrees under a parent at 30 stores 60.
void Transform::SetWorldPose(Vec2 p, float degrees) {
    Transform* par = parent();
    if (!par) {
        _localPosition.x = p.x;
        _localPosition.y = p.y;
        _localRotation = degrees;
    } else {
        Vec2 local = par->WorldToLocal().Apply(p);
        _localPosition.x = local.x;
        _localPosition.y = local.y;
        _localRotation = degrees - par->rotation();
    }
    Touch();
    if (_watcher) _watcher->LocalPositionChanged();
}

Vec2 Transform::right() const {
    return LocalToWorld().ApplyVector({1, 0}).Normalized();
}
Vec2 Transform::up() const {
    return LocalToWorld().ApplyVector({0, 1}).Normalized();
}

}  // namespace engine
