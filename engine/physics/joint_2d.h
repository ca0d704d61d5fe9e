#pragma once
// The base of the 2D joints. A joint sits on an object with a Rigidbody2D (its own body) and holds on
// to `connectedBody` (null: a point fixed in the world).
//
// Anchors: `anchor` is in the local space of the joint's object, `connectedAnchor` in the local space
// of the connected body's object (world space when there is none). With autoConfigureConnectedAnchor
// the connected anchor is worked out, whenever the Box2D joint is made, as the point of the connected
// body lying under `anchor` at that moment.
//
// The Box2D joint exists while the component is enabled on an active object and both bodies exist; it
// is made as soon as they do (at the latest before the next physics step) and remade when the
// connected body, an anchor or `enableCollision` changes. A joint whose connected body is destroyed
// lets go and stays unmade until it is given another one (it does not grab the world instead).
//
// Designer fields: "connectedBody" ("#id" of an object with a Rigidbody2D), "enableCollision",
// "anchor", "connectedAnchor", "autoConfigureConnectedAnchor".
#include <box2d/b2_math.h>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class Joint2D : public Component {
public:
    ~Joint2D() override = default;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The body on the joint's own object.
    Rigidbody2D* attachedRigidbody() const;
    Rigidbody2D* connectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    bool enableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);
    Vec2 anchor() const { return _anchor; }
    void SetAnchor(Vec2 anchor);
    Vec2 connectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(Vec2 anchor);
    bool autoConfigureConnectedAnchor() const { return _autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool automatic);

    // The Box2D joint, made now if it can be; null while it cannot.
    b2Joint* joint();
    bool isConnected() const { return _joint != nullptr; }

protected:
    struct Frame {
        b2Body* bodyA = nullptr;  // the joint's own body
        b2Body* bodyB = nullptr;  // the connected body, or the world's ground
        b2Vec2 localAnchorA{0, 0};
        b2Vec2 localAnchorB{0, 0};
        Vec2 worldAnchorA;
        Vec2 worldAnchorB;
        float referenceAngle = 0;  // radians, B's angle minus A's
        bool collideConnected = false;

        // Fills what every Box2D joint definition shares: the two bodies, their anchors, collisions.
        template <class Def>
        void FillCommon(Def& def) const {
            def.bodyA = bodyA;
            def.bodyB = bodyB;
            def.localAnchorA = localAnchorA;
            def.localAnchorB = localAnchorB;
            def.collideConnected = collideConnected;
        }
    };
    virtual b2Joint* CreateJoint(b2World& world, const Frame& frame) = 0;
    // A body's mass changed: springs worked out from masses are worked out again.
    virtual void RefreshSprings() {}
    // Drops the Box2D joint and makes it again from the current fields.
    void Remake();
    b2Joint* existingJoint() const { return _joint; }

private:
    friend class PhysicsWorld;
    bool TryCreate();
    void DestroyJoint();
    void JointGoneWithBody();
    void BeforeStep();

    PhysicsWorld* _physics = nullptr;
    b2Joint* _joint = nullptr;
    bool _wanted = false;          // enabled and active: the Box2D joint should exist
    bool _connectedGiven = false;  // a connected body was named (so its loss is not the world)
    bool _warnedNoBody = false;
    std::uint32_t _springEpoch = 0;

    Ref<Rigidbody2D> _connectedBody;
    bool _enableCollision = false;
    Vec2 _anchor;
    Vec2 _connectedAnchor;
    bool _autoConfigureConnectedAnchor = true;
};

// Turns a designer's maximum torque into one Box2D can clamp with (infinity stays usable as a brake).
float SafeMotorTorque(float torque);

}  // namespace engine
