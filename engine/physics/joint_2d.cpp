/*
 * Keeps one Box2D joint in line with a component's fields and the life of its two bodies.
 * TryCreate turns the anchors into a Frame and hands it to the derived class's CreateJoint; when a
 * body is not ready, PhysicsWorld is told and tries again before a step. Anchor and connection
 * setters go through Remake, while a mass change only refreshes the springs.
 */
#include "engine/physics/joint_2d.h"

#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>
#include <cfloat>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {

// Body space is the object's world pose without its scale. Taken from the transform, which may be
// ahead of the body when the object was moved since the last step.
Vec2 BodyLocalPoint(const Transform& bodyTransform, Vec2 world) {
    // Scale is left out because Box2D bodies have none: with the body at (2, 0), unrotated and
    // scaled by 2, world point (3, 0) becomes (1, 0), not (0.5, 0).
    return Affine2::Trs(bodyTransform.position().xy(), bodyTransform.rotation(), {1, 1})
        .Inverse()
        .Apply(world);
}

}  // namespace

float SafeMotorTorque(float torque) {
    // NaN is tested by itself because it fails every comparison and would slip past `torque <= 0`.
    if (std::isnan(torque) || torque <= 0) return 0.0f;
    return std::isinf(torque) ? FLT_MAX : torque;
}

void Joint2D::Fields(FieldVisitor& v) {
    v("connectedBody", _connectedBody);
    v("enableCollision", _enableCollision);
    v("anchor", _anchor);
    v("connectedAnchor", _connectedAnchor);
    v("autoConfigureConnectedAnchor", _autoConfigureConnectedAnchor);
}

void Joint2D::Awake() {
    _physics = &gameObject().world().System<PhysicsWorld>();
    _physics->AddJoint(*this);
    // Remembered now, so that a null reference later reads as a lost body and not as a joint to
    // the world.
    _connectedGiven = _connectedBody.Get() != nullptr;
}

void Joint2D::OnEnable() {
    _wanted = true;
    // The bodies may wake after this component; PhysicsWorld then retries before the next step.
    if (!TryCreate()) _physics->JointNeedsBuilding();
}

void Joint2D::OnDisable() {
    _wanted = false;
    DestroyJoint();
}

void Joint2D::OnDestroy() {
    _wanted = false;
    DestroyJoint();
    if (_physics) _physics->RemoveJoint(*this);
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
    return GetComponent<Rigidbody2D>();
}

bool Joint2D::TryCreate() {
    if (_joint) return true;
    if (!_physics || !_wanted) return false;
    Rigidbody2D* own = attachedRigidbody();
    if (!own) {
        if (!_warnedNoBody)
            Log::Warning(TypeName(), " on ", gameObject().Path(), " needs a Rigidbody2D on its object");
        _warnedNoBody = true;
        return false;
    }
    Rigidbody2D* other = _connectedBody.Get();
    if (other == own) {
        if (!_warnedNoBody)
            Log::Warning(TypeName(), " on ", gameObject().Path(), " is connected to its own body");
        _warnedNoBody = true;
        return false;
    }
    if (!own->body() || (other && !other->body())) return false;  // a body has not woken yet
    if (!other && _connectedGiven) return false;                  // its connected body is gone

    Frame frame;
    frame.bodyA = own->body();
    frame.bodyB = other ? other->body() : _physics->groundBody();
    frame.worldAnchorA = transform().TransformPoint(_anchor);
    if (_autoConfigureConnectedAnchor) {
        // Written back to the field, so connectedAnchor() reports the point in use.
        _connectedAnchor =
            other ? other->transform().InverseTransformPoint(frame.worldAnchorA) : frame.worldAnchorA;
    }
    frame.worldAnchorB = other ? other->transform().TransformPoint(_connectedAnchor) : _connectedAnchor;
    frame.localAnchorA = ToB2(BodyLocalPoint(own->transform(), frame.worldAnchorA));
    frame.localAnchorB =
        other ? ToB2(BodyLocalPoint(other->transform(), frame.worldAnchorB)) : ToB2(frame.worldAnchorB);
    // The present angle between the bodies becomes the joint's zero: own at 30 degrees and other
    // at 90 gives 60 degrees, about 1.047 radians.
    frame.referenceAngle =
        ((other ? other->transform().rotation() : 0.0f) - own->transform().rotation()) * kDegToRad;
    frame.collideConnected = _enableCollision;
    _joint = CreateJoint(_physics->b2world(), frame);
    // Lets the destruction listener find this component when Box2D removes the joint along with a
    // body.
    if (_joint) _joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    // The joint was just made from current masses, so BeforeStep need not refresh it until the
    // next mass change.
    _springEpoch = _physics->massEpoch();
    return _joint != nullptr;
}

void Joint2D::DestroyJoint() {
    if (!_joint) return;
    _joint->GetUserData().pointer = 0;
    _physics->b2world().DestroyJoint(_joint);
    _joint = nullptr;
}

void Joint2D::JointGoneWithBody() {
    // Box2D is already freeing the joint here, so the pointer is only dropped; calling
    // DestroyJoint would free it twice.
    _joint = nullptr;
    if (_wanted) _physics->JointNeedsBuilding();
}

void Joint2D::BeforeStep() {
    if (_joint && _springEpoch != _physics->massEpoch()) {
        _springEpoch = _physics->massEpoch();
        RefreshSprings();
    }
}

void Joint2D::Remake() {
    if (!_physics) return;
    DestroyJoint();
    if (_wanted && !TryCreate()) _physics->JointNeedsBuilding();
}

b2Joint* Joint2D::joint() {
    if (!_joint && _wanted) TryCreate();
    return _joint;
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    _connectedBody = body;
    _connectedGiven = body != nullptr;
    Remake();
}

void Joint2D::SetEnableCollision(bool enable) {
    if (enable == _enableCollision) return;
    _enableCollision = enable;
    Remake();
}

void Joint2D::SetAnchor(Vec2 anchor) {
    _anchor = anchor;
    Remake();
}

void Joint2D::SetConnectedAnchor(Vec2 anchor) {
    _connectedAnchor = anchor;
    Remake();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool automatic) {
    // The live joint stays as it is; the flag counts the next time one is made.
    _autoConfigureConnectedAnchor = automatic;
}

}  // namespace engine
