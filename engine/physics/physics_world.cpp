/*
 * Runs the Box2D world and carries poses between it and the objects' transforms. A fixed step
 * pushes transforms moved from outside into their bodies, builds waiting joints, refreshes
 * springs, prepares queued moves, steps Box2D, then writes the poses back, parents first.
 * Transform versions tell outside moves from the engine's own writes. Contact reports are held
 * throughout and delivered at the end, so game code does not run while the lists are walked.
 * Bodies, scenery colliders and joints are kept as plain pointers and must be removed before they
 * die.
 */
#include "engine/physics/physics_world.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>
#include <algorithm>
#include <chrono>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

// Box2D destroys the joints and shapes of a body it destroys; their components must forget them.
class PhysicsWorld::Goodbyes : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint* joint) override {
        if (auto* owner = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer))
            owner->JointGoneWithBody();
    }
    void SayGoodbye(b2Fixture*) override {
        // Colliders take their fixtures off a body before it goes (Rigidbody2D::OnDestroy), so none is
        // left for Box2D to remove behind their back.
    }
};

PhysicsWorld::PhysicsWorld(World& world)
    : _world(world),
      _b2(std::make_unique<b2World>(ToB2(kDefaultGravity))),
      _goodbyes(std::make_unique<Goodbyes>()) {
    _b2->SetContactListener(&_contacts);
    _b2->SetContactFilter(&_matrix);
    _b2->SetDestructionListener(_goodbyes.get());
    // The default definition is a static body at the origin, unrotated, so for joints without a
    // connected body a world anchor is also the ground's local anchor.
    b2BodyDef ground;
    _ground = _b2->CreateBody(&ground);
    if (Resources::Resolve(LayerCollisionMatrix::kAssetPath)) {
        if (auto asset = Resources::Load<CollisionMatrixAsset>(LayerCollisionMatrix::kAssetPath))
            _matrix.Load(*asset);
    } else {
        Log::Warning("No collision matrix at ", LayerCollisionMatrix::kAssetPath, "; every layer collides");
    }
    _bodies.reserve(128);
    _moves.reserve(16);
    _reattach.reserve(16);
}

// The world's objects, with their components, are destroyed before its systems, so no component is
// left pointing into this b2World.
PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::gravity() const {
    return FromB2(_b2->GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    _b2->SetGravity(ToB2(gravity));
    // Box2D does not apply gravity to sleeping bodies, so they would keep resting under the new
    // one.
    for (b2Body* body = _b2->GetBodyList(); body; body = body->GetNext()) body->SetAwake(true);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (_matrix.LayersCollide(a, b) == collide) return;
    _matrix.SetLayersCollide(a, b, collide);
    // Box2D asks the filter when a pair first meets or is flagged, so without Refilter pairs
    // already in contact would keep the old answer.
    for (b2Body* body = _b2->GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
            fixture->Refilter();
    }
}

void PhysicsWorld::AddBody(Rigidbody2D& body) {
    if (body._serial == 0) body._serial = NextSerial();  // a body made again keeps its place
    _bodies.push_back(&body);
    _bodyOrderDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
    std::erase(_bodies, &body);
    // Otherwise the next step would call PrepareMove on a body that is gone.
    CancelMove(body);
}

void PhysicsWorld::AddScenery(Collider& collider) {
    _scenery.push_back(&collider);
}
void PhysicsWorld::RemoveScenery(Collider& collider) {
    std::erase(_scenery, &collider);
}

void PhysicsWorld::AddJoint(Joint2D& joint) {
    _joints.push_back(&joint);
}
void PhysicsWorld::RemoveJoint(Joint2D& joint) {
    std::erase(_joints, &joint);
}

void PhysicsWorld::QueueMove(Rigidbody2D& body) {
    // The flag keeps a body in the queue once, however often it is moved before the step.
    if (body._moveQueued) return;
    body._moveQueued = true;
    _moves.push_back(&body);
}

void PhysicsWorld::CancelMove(Rigidbody2D& body) {
    if (!body._moveQueued) return;
    body._moveQueued = false;
    std::erase(_moves, &body);
}

namespace {
class WakeQuery : public b2QueryCallback {
public:
    explicit WakeQuery(const b2Body& mover) : _mover(mover) {}
    bool ReportFixture(b2Fixture* fixture) override {
        b2Body* body = fixture->GetBody();
        // Waking a static body means nothing, and the mover is the caller's own concern.
        if (body != &_mover && body->GetType() != b2_staticBody) body->SetAwake(true);
        // True tells Box2D to go on to the next fixture.
        return true;
    }

private:
    const b2Body& _mover;
};
}  // namespace

// Works on bounding boxes, so it may also wake bodies that are near but not quite touching; that
// costs a little time and misses none that touch. A chain has one child, and so one box, per edge.
void PhysicsWorld::WakeBodiesTouching(b2Body& body) {
    WakeQuery query(body);
    for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            b2AABB box;
            fixture->GetShape()->ComputeAABB(&box, body.GetTransform(), child);
            _b2->QueryAABB(&query, box);
        }
    }
}

// Orders bodies by their depth in the object tree, so a parent's pose is written before its
// children's. A body on a root object has depth 0, one on its grandchild depth 2. The serial
// settles ties, because std::sort promises no order among equals and the write order should not
// vary.
void PhysicsWorld::SortBodies() {
    for (Rigidbody2D* body : _bodies) {
        int depth = 0;
        for (const GameObject* o = body->gameObject().parent(); o; o = o->parent()) ++depth;
        body->_depth = depth;
        body->_syncedParent = body->gameObject().parent();
    }
    std::sort(_bodies.begin(), _bodies.end(), [](const Rigidbody2D* x, const Rigidbody2D* y) {
        return x->_depth != y->_depth ? x->_depth < y->_depth : x->_serial < y->_serial;
    });
    _bodyOrderDirty = false;
}

// Brings Box2D up to date with moved transforms without stepping. Contact reports this causes wait
// until the walk is over and are then delivered at once.
void PhysicsWorld::SyncTransforms() {
    _contacts.Hold();  // no game code may run while these lists are walked
    PushOutsideMoves();
    _contacts.Release();
    _contacts.Deliver();
}

void PhysicsWorld::PushOutsideMoves() {
    for (Rigidbody2D* body : _bodies) {
        // Only a change of the direct parent is noticed here, and it marks the order for sorting
        // before the next write-back.
        if (body->gameObject().parent() != body->_syncedParent) _bodyOrderDirty = true;
        if (body->transform().version() != body->_syncedVersion && body->isActiveAndEnabled()) {
            body->PushTransformToBody();
        }
        for (Collider* collider : body->_colliders) {
            // Collected first and moved after both loops, so that Detach and Attach do not run
            // while these lists are being walked.
            if (&collider->gameObject() != &body->gameObject() && collider->ParentChanged())
                _reattach.push_back(collider);
        }
    }
    for (Collider* collider : _scenery) {
        // A new parent may bring a different body above the collider, so it is attached afresh
        // instead of only having its pose synced.
        if (collider->ParentChanged())
            _reattach.push_back(collider);
        else if (collider->transform().version() != collider->_syncedVersion)
            collider->SyncSceneryBody();
    }
    if (!_reattach.empty()) {
        for (Collider* collider : _reattach) {
            collider->Detach();
            collider->Attach();
        }
        _reattach.clear();
    }
    // Comes last, so that joints are made after outside moves have reached the bodies.
    if (_jointsPending) BuildPendingJoints();
}

void PhysicsWorld::BuildPendingJoints() {
    // Cleared first, then raised again by any joint that still cannot be made, which gives it
    // another try next time.
    _jointsPending = false;
    for (size_t i = 0; i < _joints.size(); ++i) {
        Joint2D* joint = _joints[i];
        if (joint->_wanted && !joint->_joint && !joint->TryCreate()) _jointsPending = true;
    }
}

void PhysicsWorld::WriteBackPoses() {
    // Writing a parent's transform carries its children along; a child written first would be
    // dragged off its simulated pose.
    if (_bodyOrderDirty) SortBodies();
    for (Rigidbody2D* rigidbody : _bodies) {
        b2Body* body = rigidbody->_body;
        // For these bodies the transform leads and the body follows, so there is nothing to write
        // back.
        if (!body->IsEnabled() || body->GetType() == b2_staticBody) continue;
        Transform& transform = rigidbody->transform();
        // A body asleep since before this step has not moved. One that fell asleep in it did, a last
        // little way, and is written once more.
        const bool awake = body->IsAwake();
        const bool moved = awake || rigidbody->_wasAwake;
        rigidbody->_wasAwake = awake;
        // A sleeping body whose transform changed all the same, such as through its parent, goes
        // on to be put back at its simulated pose.
        if (!moved && transform.version() == rigidbody->_syncedVersion) continue;
        const b2Vec2& p = body->GetPosition();
        const float angle = body->GetAngle();
        // A parent body written before may have carried this one's transform along.
        if (p.x == rigidbody->_writtenX && p.y == rigidbody->_writtenY && angle == rigidbody->_writtenAngle &&
            transform.version() == rigidbody->_syncedVersion) {
            continue;
        }
        transform.SetWorldPose({p.x, p.y}, angle * kRadToDeg);
        // Kept exactly as Box2D gave them, so the equality test above can tell an unchanged pose
        // without a tolerance.
        rigidbody->_writtenX = p.x;
        rigidbody->_writtenY = p.y;
        rigidbody->_writtenAngle = angle;
        // Read after the write, so PushOutsideMoves does not take physics' own change for an
        // outside move.
        rigidbody->_syncedVersion = transform.version();
    }
}

void PhysicsWorld::FixedStep(float dt) {
    if (dt <= 0) return;
    // Exits caused by the engine's own work before the step (a rescaled shape remade, a collider
    // moved to another body) wait and are delivered with the step's reports.
    _contacts.Hold();
    PushOutsideMoves();
    // Follows the outside moves because those can remake shapes and so change masses, which the
    // springs are worked out from.
    for (Joint2D* joint : _joints) joint->BeforeStep();
    for (Rigidbody2D* body : _moves) body->PrepareMove(dt);

    if (_measureSteps) {
        // Times Box2D alone, leaving out the syncing around it; the seconds add up over steps.
        const auto start = std::chrono::steady_clock::now();
        _b2->Step(dt, kVelocityIterations, kPositionIterations);
        _box2dSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } else {
        _b2->Step(dt, kVelocityIterations, kPositionIterations);
    }

    // Runs before the poses are written back, so whatever FinishMove does to a body is part of
    // what the transforms receive.
    for (Rigidbody2D* body : _moves) {
        body->FinishMove();
        body->_moveQueued = false;
    }
    _moves.clear();
    WriteBackPoses();
    _contacts.Release();
    // Delivered last, when transforms hold the new poses and the move queue is empty, so a move
    // queued by a contact handler belongs to the next step.
    _contacts.Deliver();
}

void PhysicsWorld::LateFrame() {
    // Hands out reports gathered since the last delivery, without waiting for another step.
    _contacts.Deliver();
}

}  // namespace engine
