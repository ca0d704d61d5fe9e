#pragma once
// A 2D rigid body. The colliders on its object and on the child objects below it (down to the next
// body) give it its shapes.
//
// Units: world units, seconds, kilograms; angles and angular velocities in degrees (per second);
// torques in newton-metres (angular acceleration in radians per second squared = torque / inertia).
// Positive angles and torques turn counter-clockwise.
//
// The Box2D body is made when the component wakes and removed when it is destroyed. While the component
// is disabled or `simulated` off, the body takes no part in the world: it neither moves nor collides,
// and keeps its velocity for when it comes back. While the object is inactive the body is not in the
// Box2D world at all (so an inactive part of a level costs the steps nothing): it is removed when the
// object goes inactive and made again, where the transform stands, with the velocity and the sleep it
// had, when the object comes back; joints on it are made again then too.
//
// Designer fields: "bodyType" (0 Dynamic, 1 Kinematic, 2 Static), "simulated", "useAutoMass", "mass",
// "useAutoCenterOfMass", "centerOfMass" [x, y] (body space: unscaled, turning with the body),
// "gravityScale", "linearDamping", "angularDamping", "fixedRotation", "continuous", "canSleep",
// "velocity" [x, y], "angularVelocity".
#include <cstdint>
#include <vector>

#include "engine/core/component.h"

class b2Body;

namespace engine {

class Collider;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode { Force = 0, Impulse = 1 };

class Rigidbody2D : public Component {
    VR_COMPONENT(Rigidbody2D)
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    RigidbodyType2D bodyType() const { return _bodyType; }
    void SetBodyType(RigidbodyType2D type);

    // With useAutoMass the mass follows the colliders' areas and densities; otherwise it is the
    // designer's value and the inertia is scaled to match it.
    float mass() const;
    void SetMass(float mass);  // also turns useAutoMass off
    bool useAutoMass() const { return _useAutoMass; }
    void SetUseAutoMass(bool useAutoMass);
    float inertia() const;
    Vec2 centerOfMass() const;  // body space
    void SetCenterOfMass(Vec2 center);
    void ResetCenterOfMass();  // back to the shapes' own centre
    Vec2 worldCenterOfMass() const;

    float gravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    float linearDamping() const { return _linearDamping; }
    void SetLinearDamping(float damping);
    float angularDamping() const { return _angularDamping; }
    void SetAngularDamping(float damping);
    bool fixedRotation() const { return _fixedRotation; }
    void SetFixedRotation(bool fixed);
    bool continuous() const { return _continuous; }
    void SetContinuous(bool continuous);
    bool canSleep() const { return _canSleep; }
    void SetCanSleep(bool canSleep);

    // Off: the body stops where it is and touches nothing (its contacts end); on: it carries on.
    bool simulated() const { return _simulated; }
    void SetSimulated(bool simulated);

    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    Vec2 GetPointVelocity(Vec2 worldPoint) const;
    Vec2 GetRelativePointVelocity(Vec2 localPoint) const;

    // Force: added to what acts during the next step only (add it every step to keep pushing).
    // Impulse: changes the velocity at once, by impulse / mass.
    // Only a simulated dynamic body takes forces.
    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPosition, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vec2 localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);

    Vec2 position() const;
    float rotation() const;  // degrees
    // Teleports body and transform at once.
    void SetPosition(Vec2 position);
    void SetRotation(float degrees);
    // Moves there through the next step (a kinematic body pushes what is in the way), then the body's
    // own velocity is restored.
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void Sleep();
    void WakeUp();

    b2Body* body() const { return _body; }
    const std::vector<Collider*>& attachedColliders() const { return _colliders; }

private:
    friend class Collider;
    friend class PhysicsWorld;

    void MakeBody();
    void ReleaseBody();  // the object went inactive
    void ColliderAttached(Collider& collider);
    void ColliderDetached(Collider& collider);
    void RecomputeMass();
    void UpdateEnabled();
    bool TakesForces() const;
    void PushTransformToBody();  // the transform was moved from outside
    void PrepareMove(float dt);
    void FinishMove();

    PhysicsWorld* _physics = nullptr;
    b2Body* _body = nullptr;
    std::vector<Collider*> _colliders;

    // Sync state kept by PhysicsWorld.
    std::uint32_t _syncedVersion = 0;
    GameObject* _syncedParent = nullptr;
    int _depth = 0;
    std::uint32_t _serial = 0;
    float _writtenX = 0, _writtenY = 0, _writtenAngle = 0;
    bool _wasAwake = true;         // awake at the last write-back (its last move is still to write)
    bool _releasedAsleep = false;  // asleep when its object went inactive
    Vec3 _syncedScale{1, 1, 1};

    // MovePosition / MoveRotation in flight.
    bool _moveQueued = false;
    bool _movePosition = false, _moveRotation = false;
    Vec2 _moveTarget;
    float _moveAngle = 0;
    bool _restoreVelocity = false;
    Vec2 _savedVelocity;
    float _savedAngularVelocity = 0;

    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    bool _simulated = true;
    bool _useAutoMass = false;
    float _mass = 1.0f;
    bool _useAutoCenterOfMass = true;
    Vec2 _centerOfMass;
    float _gravityScale = 1.0f;
    float _linearDamping = 0.0f;
    float _angularDamping = 0.05f;
    bool _fixedRotation = false;
    bool _continuous = false;
    bool _canSleep = true;
    Vec2 _velocity;
    float _angularVelocity = 0;
};

}  // namespace engine
