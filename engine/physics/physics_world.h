#pragma once
// The physics of one world, on Box2D. Get it with `world.System<PhysicsWorld>()` (the physics
// components do so when they wake) or through the statics of Physics.
//
// Every physics step (FixedStep, after every component's FixedUpdate):
//  1. transforms moved from outside (a script, a parent, a scene) since the last step move their bodies
//     and static colliders there; colliders given another parent move to the body now above them;
//     joints whose bodies have appeared are made;
//  2. MovePosition/MoveRotation targets become one-step velocities;
//  3. Box2D steps (8 velocity and 3 position iterations); forces added since the last step act in it
//     and are then cleared;
//  4. the poses of the bodies that were awake in the step are written back to their transforms, parents
//     before children (a sleeping body stays where it is, so it costs nothing here);
//  5. the contacts that began and ended during the step are delivered (see contact_dispatcher.h for
//     the order and for what deactivating or destroying an object does to its contacts).
// Box2D is never stepping while game code runs, so callbacks may create, destroy and move anything.
//
// Which layers collide comes from "Settings/Physics/CollisionMatrix" (see layer_collision_matrix.h).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/physics/contact_dispatcher.h"
#include "engine/physics/layer_collision_matrix.h"

class b2World;
class b2Body;

namespace engine {

class Collider;
class Joint2D;
class Rigidbody2D;

class PhysicsWorld : public WorldSystem {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr Vec2 kDefaultGravity{0, -9.81f};

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float dt) override;
    void LateFrame() override;

    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    bool LayersCollide(int a, int b) const { return _matrix.LayersCollide(a, b); }
    // Changes the matrix at run time; every shape is filtered again in the next step.
    void SetLayersCollide(int a, int b, bool collide);
    const LayerCollisionMatrix& collisionMatrix() const { return _matrix; }

    // Step 1 above on demand (queries right after moving objects by hand).
    void SyncTransforms();

    World& world() const { return _world; }
    b2World& b2world() { return *_b2; }
    const b2World& b2world() const { return *_b2; }
    // A static body at the origin: what joints without a connected body hold on to.
    b2Body* groundBody() const { return _ground; }
    ContactDispatcher& contacts() { return _contacts; }
    // For benchmarks: the wall-clock time spent inside Box2D's own steps since measuring was switched
    // on (off, no clock is read).
    void MeasureBox2DSteps(bool on) {
        _measureSteps = on;
        _box2dSeconds = 0;
    }
    double box2dStepSeconds() const { return _box2dSeconds; }
    int bodyCount() const { return static_cast<int>(_bodies.size()); }

    // ---- for the physics components ----
    std::uint32_t NextSerial() { return ++_serial; }
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void BodyOrderChanged() { _bodyOrderDirty = true; }
    void AddScenery(Collider& collider);
    void RemoveScenery(Collider& collider);
    void AddJoint(Joint2D& joint);
    void RemoveJoint(Joint2D& joint);
    void JointNeedsBuilding() { _jointsPending = true; }
    void QueueMove(Rigidbody2D& body);
    void CancelMove(Rigidbody2D& body);
    void MassChanged() { ++_massEpoch; }
    std::uint32_t massEpoch() const { return _massEpoch; }
    void WakeBodiesTouching(b2Body& body);

private:
    class Goodbyes;  // Box2D's destruction listener

    void PushOutsideMoves();
    void SortBodies();
    void BuildPendingJoints();
    void WriteBackPoses();

    World& _world;
    std::unique_ptr<b2World> _b2;
    std::unique_ptr<Goodbyes> _goodbyes;
    LayerCollisionMatrix _matrix;
    ContactDispatcher _contacts;
    b2Body* _ground = nullptr;
    std::vector<Rigidbody2D*> _bodies;  // parents before children once sorted
    std::vector<Collider*> _scenery;
    std::vector<Joint2D*> _joints;
    std::vector<Rigidbody2D*> _moves;
    std::vector<Collider*> _reattach;  // colliders whose object got another parent
    std::uint32_t _serial = 0;
    std::uint32_t _massEpoch = 0;
    bool _bodyOrderDirty = false;
    bool _jointsPending = false;
    bool _measureSteps = false;
    double _box2dSeconds = 0;
};

}  // namespace engine
