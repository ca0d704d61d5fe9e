/*
 * Keeps one Box2D body in step with a component and its transform. The fields hold the settings,
 * and also the motion while no body exists; MakeBody turns them into a body and ReleaseBody saves
 * the motion back. Poses set from outside reach the body through PushTransformToBody, which
 * records the transform version it pushed so that a later change can be recognised. Changes of
 * shapes, type or mass settings end in RecomputeMass. Awake has to run first, because it finds the
 * PhysicsWorld on which the body depends.
 */
#include "engine/physics/rigidbody_2d.h"

#include <box2d/b2_body.h>
#include <box2d/b2_common.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <algorithm>
#include <cmath>

#include "engine/core/pose_interpolation.h"
#include "engine/core/world.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// Writing "centerOfMass" in a scene is what overrides the shapes' own centre.
struct CenterOfMassField {
    Vec2* center;
    bool* useAuto;
};

constexpr float kMinimumMass = 1e-4f;
// A body without shapes turns like a disc of radius 0.5 of its mass.
constexpr float kBareInertiaPerMass = 0.125f;

b2BodyType ToBodyType(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

}  // namespace

template <>
struct FieldCodec<CenterOfMassField> {
    // Writes through the pointers into the component's own members, so the wrapper itself can be a
    // short-lived local.
    static void Read(const nlohmann::json& j, CenterOfMassField& v, LoadContext& c, const std::string& p) {
        FieldCodec<Vec2>::Read(j, *v.center, c, p);
        *v.useAuto = false;
    }
};

VR_REGISTER_COMPONENT(Rigidbody2D);

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::Fields(FieldVisitor& v) {
    v("bodyType", _bodyType);
    v("simulated", _simulated);
    v("useAutoMass", _useAutoMass);
    v("mass", _mass);
    CenterOfMassField center{&_centerOfMass, &_useAutoCenterOfMass};
    v("centerOfMass", center);
    // Visited after "centerOfMass", so an explicit value here has the last word over the flag that
    // field clears.
    v("useAutoCenterOfMass", _useAutoCenterOfMass);
    v("gravityScale", _gravityScale);
    v("linearDamping", _linearDamping);
    v("angularDamping", _angularDamping);
    v("fixedRotation", _fixedRotation);
    v("continuous", _continuous);
    v("canSleep", _canSleep);
    v("velocity", _velocity);
    v("angularVelocity", _angularVelocity);
}

void Rigidbody2D::Awake() {
    _physics = &gameObject().world().System<PhysicsWorld>();
    MakeBody();
}

// Needs _physics set and no body yet, since _body is simply overwritten. The pose comes from the
// transform and the motion from the fields.
void Rigidbody2D::MakeBody() {
    b2BodyDef def;
    def.type = ToBodyType(_bodyType);
    def.position = engine::ToB2(transform().position().xy());
    def.angle = transform().rotation() * kDegToRad;
    def.linearVelocity = engine::ToB2(_velocity);
    def.angularVelocity = _angularVelocity * kDegToRad;
    def.linearDamping = _linearDamping;
    def.angularDamping = _angularDamping;
    def.gravityScale = _gravityScale;
    def.fixedRotation = _fixedRotation;
    def.bullet = _continuous;
    def.allowSleep = _canSleep;
    // A body that slept when ReleaseBody took it away comes back asleep.
    def.awake = !_releasedAsleep;
    def.enabled = false;  // OnEnable switches it on
    // Leads from the b2Body back to this component, so the body must not outlive it; OnDestroy
    // sees to that.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _body = _physics->b2world().CreateBody(&def);
    // The pose just handed over counts as synced. Otherwise OnEnable would push it again and wake
    // a body that should come back asleep.
    _syncedVersion = transform().version();
    _syncedScale = transform().lossyScale();
    _writtenX = def.position.x;
    _writtenY = def.position.y;
    _writtenAngle = def.angle;
    _wasAwake = def.awake;
    _physics->AddBody(*this);
    RecomputeMass();

    // Colliders already active below (made before this body, or earlier on this object) move onto it.
    std::vector<Collider*> colliders;
    gameObject().GetComponentsInChildren<Collider>(colliders);
    for (Collider* collider : colliders) {
        if (!collider->isActiveAndEnabled() || collider->attachedRigidbody() == this) continue;
        // A collider under a nearer Rigidbody2D belongs to that one. With bodies on a parent and
        // its child, a collider on the child is skipped when the parent makes its body.
        if (collider->gameObject().GetComponentInParent<Rigidbody2D>() != this) continue;
        collider->Detach();
        collider->AttachTo(*this);
    }
}

void Rigidbody2D::ReleaseBody() {
    if (!_physics || !_body) return;
    // What the body comes back with: the transform keeps its pose, the fields its motion.
    _velocity = FromB2(_body->GetLinearVelocity());
    // Box2D turns in radians and the field is in degrees: pi radians a second is saved as 180.
    _angularVelocity = _body->GetAngularVelocity() * kRadToDeg;
    _releasedAsleep = !_body->IsAwake();
    // The colliders on it are going inactive with the object; they leave first (partners hear exits).
    std::vector<Collider*> colliders = _colliders;
    // ColliderDetached erases from _colliders, so the loop walks a copy.
    for (Collider* collider : colliders) collider->Detach();
    // Unregistered while _body is still valid; the pointer dangles after DestroyBody until it is
    // cleared.
    _physics->RemoveBody(*this);
    _physics->b2world().DestroyBody(_body);  // joints on it say goodbye to their components
    _body = nullptr;
    _physics->MassChanged();
}

void Rigidbody2D::OnEnable() {
    PoseInterpolation::Of(gameObject().world()).Track(transform());
    if (!_body && _physics) {
        MakeBody();  // back from an inactive object
        // The flag describes one release only, so it is cleared once MakeBody has used it.
        _releasedAsleep = false;
    }
    if (!_body) return;
    // A body made just above already matches. This is for one that was merely switched off while
    // its transform moved.
    if (transform().version() != _syncedVersion) PushTransformToBody();
    UpdateEnabled();
}

void Rigidbody2D::OnDisable() {
    PoseInterpolation::Of(gameObject().world()).Untrack(transform());
    if (!gameObject().activeInHierarchy()) {
        // The object went inactive (a terrain chunk streamed out, say): the body leaves the Box2D world
        // altogether, so the world's steps cost nothing for it, and is made again when it comes back.
        ReleaseBody();
        return;
    }
    // Only the component was switched off: the body stays in the world, disabled, and keeps its
    // colliders.
    UpdateEnabled();
}

void Rigidbody2D::OnDestroy() {
    // If the object went inactive earlier, ReleaseBody has already taken the body away and nothing
    // is left to do.
    if (!_physics || !_body) return;
    // The colliders leave first (their partners hear the exits); those that stay active find the next
    // body up or become static scenery.
    std::vector<Collider*> colliders = _colliders;
    for (Collider* collider : colliders) collider->Detach();
    for (Collider* collider : colliders) {
        // Colliders going away with their object are left out, or they would get shapes again just
        // before their end.
        if (collider->isActiveAndEnabled() && collider->gameObject().activeInHierarchy() &&
            !collider->gameObject().IsPendingDestroy()) {
            collider->Attach();
        }
    }
    _physics->RemoveBody(*this);
    _physics->b2world().DestroyBody(_body);  // joints on it say goodbye to their components
    _body = nullptr;
    _physics->MassChanged();
}

// The body is enabled only when _simulated is set and the component is active. An unchanged state
// returns early, so repeated calls cost little.
void Rigidbody2D::UpdateEnabled() {
    if (!_body) return;
    const bool wanted = _simulated && isActiveAndEnabled();
    if (_body->IsEnabled() == wanted) return;
    _body->SetEnabled(wanted);  // switching off ends its contacts
    _physics->contacts().DeliverUnlessBusy();
}

// Needs a body. Teleports it to the transform's pose without changing its velocity.
void Rigidbody2D::PushTransformToBody() {
    const Vec2 p = transform().position().xy();
    const float angle = transform().rotation() * kDegToRad;
    _body->SetTransform(engine::ToB2(p), angle);
    // A sleeping body is skipped by the solver and would hang in its new place without falling.
    if (_body->GetType() != b2_staticBody) _body->SetAwake(true);
    PoseInterpolation::Of(gameObject().world()).Snap(transform());  // a teleport is not blended across
    _syncedVersion = transform().version();
    _writtenX = p.x;
    _writtenY = p.y;
    _writtenAngle = angle;
    // A Box2D body has a position and an angle but no scale, so a new scale has to be built into
    // the shapes again.
    const Vec3 scale = transform().lossyScale();
    if (scale != _syncedScale) {
        _syncedScale = scale;
        std::vector<Collider*> colliders = _colliders;
        for (Collider* collider : colliders) collider->Refresh();
    }
}

void Rigidbody2D::ColliderAttached(Collider& collider) {
    // The pointer is borrowed: a collider must be reported to ColliderDetached before it dies, or
    // the list keeps a dangling entry.
    _colliders.push_back(&collider);
    RecomputeMass();
}

void Rigidbody2D::ColliderDetached(Collider& collider) {
    std::erase(_colliders, &collider);
    RecomputeMass();
}

void Rigidbody2D::RecomputeMass() {
    if (!_body) return;
    // Counted before the type check, so a change on a static or kinematic body also moves the
    // epoch on.
    _physics->MassChanged();
    // Box2D gives mass to dynamic bodies only and ignores SetMassData on others.
    if (_body->GetType() != b2_dynamicBody) return;
    // With nothing overridden, Box2D's own sum over the fixtures is enough. One override is reason
    // to do the sum by hand below.
    if (_useAutoMass && _useAutoCenterOfMass) {
        _body->ResetMassData();
        return;
    }
    float shapeMass = 0, inertiaAtOrigin = 0;
    b2Vec2 weighted(0, 0);
    for (b2Fixture* fixture = _body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (fixture->GetDensity() <= 0) continue;
        b2MassData data;
        fixture->GetMassData(&data);
        shapeMass += data.mass;
        weighted += data.mass * data.center;
        // Box2D gives a fixture's inertia about the body's origin, so the values can be added
        // directly and moved to the common centre later.
        inertiaAtOrigin += data.I;
    }
    // The mean of the centres weighted by mass: 1 at x = 0 and 3 at x = 2 give 6 / 4 = 1.5.
    const b2Vec2 shapeCenter = shapeMass > 0 ? (1.0f / shapeMass) * weighted : b2Vec2(0, 0);
    float mass = _useAutoMass ? (shapeMass > 0 ? shapeMass : 1.0f) : std::max(_mass, kMinimumMass);
    // The designer's mass keeps the shapes' distribution: the inertia about the centre scales with it.
    // A moved centre of mass does not change how hard the body is to turn.
    float inertiaAtCenter =
        shapeMass > 0 ? (inertiaAtOrigin - shapeMass * b2Dot(shapeCenter, shapeCenter)) * (mass / shapeMass)
                      : mass * kBareInertiaPerMass;
    b2MassData data;
    data.mass = mass;
    data.center = _useAutoCenterOfMass ? shapeCenter : engine::ToB2(_centerOfMass);
    // SetMassData wants the inertia about the origin, so the part removed above is added back for
    // the final mass and centre. Shapes of mass 1 centred at (1, 0) with 1.5 about the origin have
    // 0.5 about their centre; a designer's mass of 4 scales that to 2, and 2 + 4 * 1 = 6 is passed
    // on. The max catches rounding below zero.
    data.I = std::max(0.0f, inertiaAtCenter) + mass * b2Dot(data.center, data.center);
    _body->SetMassData(&data);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    _bodyType = type;
    if (!_body) return;
    _body->SetType(ToBodyType(type));  // Box2D drops the body's contacts; they begin again next step
    // SetType resets the mass data from the fixtures, which would lose a designer's mass or
    // centre.
    RecomputeMass();
    _physics->contacts().DeliverUnlessBusy();
}

float Rigidbody2D::mass() const {
    // Box2D reports 0 for static and kinematic bodies, so the field is returned for them.
    return _body && _body->GetType() == b2_dynamicBody ? _body->GetMass() : _mass;
}

void Rigidbody2D::SetMass(float mass) {
    // Stored as given; the minimum is applied only on the way to the body. After SetMass(0) a
    // dynamic body reports 0.0001 and any other reports 0.
    _mass = mass;
    _useAutoMass = false;
    RecomputeMass();
}

void Rigidbody2D::SetUseAutoMass(bool useAutoMass) {
    _useAutoMass = useAutoMass;
    RecomputeMass();
}

float Rigidbody2D::inertia() const {
    // Measured about the body's origin, not its centre of mass, so moving the centre changes this
    // value.
    return _body ? _body->GetInertia() : 0.0f;
}

Vec2 Rigidbody2D::centerOfMass() const {
    return _body && _body->GetType() == b2_dynamicBody ? FromB2(_body->GetLocalCenter()) : _centerOfMass;
}

void Rigidbody2D::SetCenterOfMass(Vec2 center) {
    _centerOfMass = center;
    _useAutoCenterOfMass = false;
    RecomputeMass();
}

void Rigidbody2D::ResetCenterOfMass() {
    _useAutoCenterOfMass = true;
    RecomputeMass();
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    return _body ? FromB2(_body->GetWorldCenter()) : transform().position().xy();
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    if (_body) {
        _body->SetGravityScale(scale);
        // A sleeping body would not feel the new gravity until something else woke it.
        _body->SetAwake(true);
    }
}

void Rigidbody2D::SetLinearDamping(float damping) {
    _linearDamping = damping;
    if (_body) _body->SetLinearDamping(damping);
}

void Rigidbody2D::SetAngularDamping(float damping) {
    _angularDamping = damping;
    if (_body) _body->SetAngularDamping(damping);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    _fixedRotation = fixed;
    if (_body) {
        _body->SetFixedRotation(fixed);
        // SetFixedRotation also resets the mass data, so the overrides have to be applied again.
        RecomputeMass();
    }
}

void Rigidbody2D::SetContinuous(bool continuous) {
    _continuous = continuous;
    if (_body) _body->SetBullet(continuous);
}

void Rigidbody2D::SetCanSleep(bool canSleep) {
    _canSleep = canSleep;
    // Forbidding sleep also wakes a sleeping body, inside Box2D.
    if (_body) _body->SetSleepingAllowed(canSleep);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    _simulated = simulated;
    UpdateEnabled();
}

Vec2 Rigidbody2D::velocity() const {
    return _body ? FromB2(_body->GetLinearVelocity()) : _velocity;
}

// While a body exists it alone holds the motion and the field is stale until ReleaseBody. Without
// a body the field keeps the value for MakeBody.
void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (_body) {
        _body->SetLinearVelocity(engine::ToB2(velocity));
        if (_body->GetType() != b2_staticBody && velocity != Vec2{}) _body->SetAwake(true);
    } else {
        _velocity = velocity;
    }
}

float Rigidbody2D::angularVelocity() const {
    return _body ? _body->GetAngularVelocity() * kRadToDeg : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (_body) {
        _body->SetAngularVelocity(degreesPerSecond * kDegToRad);
        if (_body->GetType() != b2_staticBody && degreesPerSecond != 0) _body->SetAwake(true);
    } else {
        _angularVelocity = degreesPerSecond;
    }
}

Vec2 Rigidbody2D::GetPointVelocity(Vec2 worldPoint) const {
    // Includes the spin: on a body turning in place at 90 degrees a second, a point 2 units from
    // the centre of mass moves at about 3.14 units a second.
    return _body ? FromB2(_body->GetLinearVelocityFromWorldPoint(engine::ToB2(worldPoint))) : Vec2{};
}

Vec2 Rigidbody2D::GetRelativePointVelocity(Vec2 localPoint) const {
    return _body ? FromB2(_body->GetLinearVelocityFromLocalPoint(engine::ToB2(localPoint))) : Vec2{};
}

// Forces on a missing, disabled, static or kinematic body are dropped, not kept for later.
bool Rigidbody2D::TakesForces() const {
    return _body && _body->IsEnabled() && _body->GetType() == b2_dynamicBody;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode mode) {
    if (!TakesForces()) return;
    // An impulse changes the velocity at once, while a force gathers until the next step. Both
    // wake the body.
    if (mode == ForceMode::Impulse)
        _body->ApplyLinearImpulseToCenter(engine::ToB2(force), true);
    else
        _body->ApplyForceToCenter(engine::ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPosition, ForceMode mode) {
    if (!TakesForces()) return;
    if (mode == ForceMode::Impulse)
        _body->ApplyLinearImpulse(engine::ToB2(force), engine::ToB2(worldPosition), true);
    else
        _body->ApplyForce(engine::ToB2(force), engine::ToB2(worldPosition), true);
}

void Rigidbody2D::AddRelativeForce(Vec2 localForce, ForceMode mode) {
    if (!TakesForces()) return;
    // Turns the direction but adds no position: on a body rotated by 90 degrees, local (1, 0)
    // pushes along (0, 1).
    AddForce(FromB2(_body->GetWorldVector(engine::ToB2(localForce))), mode);
}

void Rigidbody2D::AddTorque(float torque, ForceMode mode) {
    if (!TakesForces()) return;
    if (mode == ForceMode::Impulse)
        _body->ApplyAngularImpulse(torque, true);
    else
        _body->ApplyTorque(torque, true);
}

Vec2 Rigidbody2D::position() const {
    return _body ? FromB2(_body->GetPosition()) : transform().position().xy();
}

float Rigidbody2D::rotation() const {
    return _body ? _body->GetAngle() * kRadToDeg : transform().rotation();
}

void Rigidbody2D::SetPosition(Vec2 position) {
    transform().SetPosition(position);
    // Pushed at once rather than at the next sync, so position() is right immediately afterwards.
    if (_body) PushTransformToBody();
}

void Rigidbody2D::SetRotation(float degrees) {
    transform().SetRotation(degrees);
    if (_body) PushTransformToBody();
}

// Records the target only; the next physics step carries it out. A second call before then
// replaces the first target.
void Rigidbody2D::MovePosition(Vec2 position) {
    if (!_physics) return;
    _movePosition = true;
    _moveTarget = position;
    _physics->QueueMove(*this);
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!_physics) return;
    _moveRotation = true;
    _moveAngle = degrees;
    _physics->QueueMove(*this);
}

// Runs before the Box2D step and pairs with FinishMove after it; dt must be above zero. With
// Box2D's default limits of 2 units and 90 degrees a step, moves beyond 1.8 units or 81 degrees
// become teleports.
void Rigidbody2D::PrepareMove(float dt) {
    // Box2D caps the travel of one step; a move further than that (or by a rotation beyond its cap)
    // cannot be pushed through.
    const bool tooFar =
        _body &&
        ((_movePosition && Vec2::Distance(_moveTarget, position()) > 0.9f * b2_maxTranslation) ||
         (_moveRotation && std::fabs(_moveAngle * kDegToRad - _body->GetAngle()) > 0.9f * b2_maxRotation));
    if (!_body || !_body->IsEnabled() || _body->GetType() == b2_staticBody || tooFar) {
        // Nothing to push through: go there at once.
        if (_movePosition) transform().SetPosition(_moveTarget);
        if (_moveRotation) transform().SetRotation(_moveAngle);
        if (_body) PushTransformToBody();
        // The targets are used up here and _restoreVelocity stays unset, so FinishMove has no
        // velocity to put back.
        _movePosition = _moveRotation = false;
        return;
    }
    _savedVelocity = FromB2(_body->GetLinearVelocity());
    _savedAngularVelocity = _body->GetAngularVelocity();
    _restoreVelocity = true;
    // The speed that covers the distance in exactly one step: 0.2 units with dt = 0.02 gives 10
    // units a second. Contacts may still stop a dynamic body short.
    if (_movePosition) _body->SetLinearVelocity(engine::ToB2((_moveTarget - position()) * (1.0f / dt)));
    if (_moveRotation) _body->SetAngularVelocity((_moveAngle * kDegToRad - _body->GetAngle()) / dt);
    _body->SetAwake(true);
}

void Rigidbody2D::FinishMove() {
    if (_restoreVelocity && _body) {
        // Only a velocity that was replaced is put back. After a MovePosition alone, the spin
        // gained from collisions in the step is kept.
        if (_movePosition) _body->SetLinearVelocity(engine::ToB2(_savedVelocity));
        if (_moveRotation) _body->SetAngularVelocity(_savedAngularVelocity);
    }
    _restoreVelocity = false;
    _movePosition = _moveRotation = false;
}

bool Rigidbody2D::IsAwake() const {
    return _body && _body->IsEnabled() && _body->IsAwake();
}

void Rigidbody2D::Sleep() {
    // Box2D also clears the velocities and pending forces, so WakeUp does not resume the old
    // motion.
    if (_body) _body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (_body && _body->GetType() != b2_staticBody) _body->SetAwake(true);
}

}  // namespace engine
