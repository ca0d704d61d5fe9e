// Rigid bodies: forces and impulses, the simulated switch, mass and centre of mass, and transforms and
// bodies keeping in step both ways.
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "engine/core/pose_interpolation.h"
#include "engine/physics/box2d_convert.h"
#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/physics.h"
#include "physics_test_kit.h"

namespace physics_test {
namespace {

// Adds a force in every physics step while `force` is set.
class Pusher : public Component {
    VR_COMPONENT(Pusher)
public:
    Vec2 force;
    float torque = 0;
    void FixedUpdate() override {
        auto* body = GetComponent<Rigidbody2D>();
        if (force != Vec2{}) body->AddForce(force);
        if (torque != 0) body->AddTorque(torque);
    }
};

class Bodies : public PhysicsTest {
protected:
    Bodies() { physics.SetGravity({0, 0}); }
};

TEST_F(Bodies, ForceActsForOneStepAndImpulseOnce) {
    GameObject* o = DynamicBox("Box", {0, 0});
    Rigidbody2D* body = Body(o);
    body->SetMass(2);
    // A force added once acts in the next step only: dv = F/m * dt.
    body->AddForce({10, 0});
    Steps(1);
    EXPECT_NEAR(body->velocity().x, 10.0f / 2 * kDt, 1e-5f);
    Steps(3);
    EXPECT_NEAR(body->velocity().x, 0.1f, 1e-5f);
    // An impulse changes the velocity at once, by J/m, and only once.
    body->AddForce({4, 0}, ForceMode::Impulse);
    EXPECT_NEAR(body->velocity().x, 0.1f + 2.0f, 1e-5f);
    Steps(2);
    EXPECT_NEAR(body->velocity().x, 2.1f, 1e-5f);
    // Forces added every step add up step by step.
    auto* pusher = o->AddComponent<Pusher>();
    pusher->force = {2, 0};
    Steps(1);  // the pusher starts in this frame, before its first FixedUpdate
    Steps(10);
    EXPECT_NEAR(body->velocity().x, 2.1f + 11 * (2.0f / 2 * kDt), 1e-4f);
}

TEST_F(Bodies, TorqueAndAngularImpulseTurnByInertia) {
    GameObject* o = DynamicBox("Box", {0, 0});
    Rigidbody2D* body = Body(o);
    body->SetAngularDamping(0);
    const float inertia = body->inertia();
    ASSERT_GT(inertia, 0);
    body->AddTorque(3, ForceMode::Impulse);
    EXPECT_NEAR(body->angularVelocity(), 3 / inertia * kRadToDeg, 1e-3f);
    body->SetAngularVelocity(0);
    body->AddTorque(5);
    Steps(1);
    EXPECT_NEAR(body->angularVelocity(), 5 / inertia * kDt * kRadToDeg, 1e-3f);
    Steps(1);
    EXPECT_NEAR(body->angularVelocity(), 5 / inertia * kDt * kRadToDeg, 1e-3f);
}

TEST_F(Bodies, RelativeAndOffCentreForces) {
    GameObject* o = DynamicBox("Box", {0, 0});
    o->transform().SetRotation(90);
    Rigidbody2D* body = Body(o);
    body->SetMass(1);
    physics.SyncTransforms();
    // The local x axis points up once the box is turned by 90 degrees.
    body->AddRelativeForce({1, 0}, ForceMode::Impulse);
    EXPECT_NEAR(body->velocity().x, 0, 1e-5f);
    EXPECT_NEAR(body->velocity().y, 1, 1e-5f);
    // A push beside the centre also turns the body counter-clockwise.
    body->SetVelocity({0, 0});
    body->AddForceAtPosition({0, 1}, body->worldCenterOfMass() + Vec2{0.5f, 0}, ForceMode::Impulse);
    EXPECT_GT(body->angularVelocity(), 0);
    EXPECT_GT(body->GetPointVelocity(body->worldCenterOfMass() + Vec2{0.5f, 0}).y, body->velocity().y);
}

TEST_F(Bodies, ForcesOnBodiesThatCannotMoveAreDropped) {
    GameObject* o = DynamicBox("Box", {0, 0});
    Rigidbody2D* body = Body(o);
    body->SetSimulated(false);
    body->AddForce({100, 0});
    body->AddForce({100, 0}, ForceMode::Impulse);
    body->SetSimulated(true);
    Steps(1);
    EXPECT_EQ(body->velocity().x, 0);  // nothing was stored up while it was off
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->AddForce({100, 0}, ForceMode::Impulse);
    EXPECT_EQ(body->velocity().x, 0);
}

TEST_F(Bodies, SimulationOffFreezesAndOnContinues) {
    physics.SetGravity({0, -10});
    GameObject* falling = Ball("Falling", {0, 10});
    Rigidbody2D* body = Body(falling);
    Steps(10);
    const Vec2 where = body->position();
    const Vec2 speed = body->velocity();
    ASSERT_LT(speed.y, -1.5f);

    body->SetSimulated(false);
    // Frozen: it stays put, and a second ball dropped onto it passes through.
    GameObject* other = Ball("Other", where + Vec2{0, 1.5f});
    Steps(40);
    EXPECT_EQ(body->position(), where);
    EXPECT_EQ(falling->transform().position().xy(), where);
    EXPECT_LT(Body(other)->position().y, where.y - 1.0f);
    EXPECT_EQ(LogOf(other)->Count("enter"), 0);

    // On again: it goes on from where it was, at the speed it had.
    body->SetSimulated(true);
    EXPECT_EQ(body->velocity(), speed);
    Steps(1);
    EXPECT_NEAR(body->position().y, where.y + (speed.y - 10 * kDt) * kDt, 1e-4f);
}

// An object switched off takes its bodies out of the Box2D world; switched on again, they carry on
// from where they were, at the speed they had, joined as before.
TEST_F(Bodies, AnInactiveObjectLeavesTheBox2DWorldAndComesBackAsItWas) {
    physics.SetGravity({0, -10});
    GameObject* falling = Ball("Falling", {0, 10});
    GameObject* bob = Ball("Bob", {2, 10}, 0.2f);
    bob->SetParent(falling);
    auto* rod = bob->AddComponent<DistanceJoint2D>();
    rod->SetConnectedBody(Body(falling));
    Steps(10);
    const int bodies = physics.b2world().GetBodyCount();
    const Vec2 where = Body(falling)->position();
    const Vec2 speed = Body(falling)->velocity();
    ASSERT_LT(speed.y, -1.5f);

    falling->SetActive(false);
    EXPECT_EQ(physics.b2world().GetBodyCount(), bodies - 2);
    EXPECT_EQ(Body(falling)->velocity(), speed);  // kept for its return
    Steps(20);
    EXPECT_EQ(falling->transform().position().xy(), where);

    falling->SetActive(true);
    EXPECT_EQ(physics.b2world().GetBodyCount(), bodies);
    EXPECT_EQ(Body(falling)->position(), where);
    EXPECT_EQ(Body(falling)->velocity(), speed);
    Steps(30);
    EXPECT_TRUE(rod->isConnected());
    EXPECT_NEAR(Vec2::Distance(Body(bob)->position(), Body(falling)->position()), 2, 0.02f);
    EXPECT_LT(Body(falling)->position().y, where.y - 1);
}

// A body at rest keeps the exact pose of the step it fell asleep in, is drawn there, and comes back
// from an inactive spell still asleep.
TEST_F(Bodies, ABodyThatFallsAsleepStaysDrawnWhereItStopped) {
    physics.SetGravity({0, -10});
    Ground();
    GameObject* box = DynamicBox("Box", {0, 0.7f});
    for (int i = 0; i < 1000 && Body(box)->IsAwake(); ++i) Steps(1);
    ASSERT_FALSE(Body(box)->IsAwake());
    const Vec2 stopped = FromB2(Body(box)->body()->GetPosition());
    EXPECT_EQ(box->transform().position().xy(), stopped);
    Steps(2);
    {
        PoseInterpolation::DrawPoses drawing(world);
        EXPECT_EQ(box->transform().position().xy(), stopped);
    }
    box->SetActive(false);
    box->SetActive(true);
    EXPECT_FALSE(Body(box)->IsAwake());
    Steps(1);
    EXPECT_EQ(box->transform().position().xy(), stopped);
}

TEST_F(Bodies, DesignerMassAndCentreOfMass) {
    GameObject* o = DynamicBox("Box", {0, 0}, {2, 1});
    Rigidbody2D* body = Body(o);
    body->SetUseAutoMass(true);
    o->GetComponent<BoxCollider2D>()->SetDensity(3);
    EXPECT_NEAR(body->mass(), 6, 1e-4f);  // area 2 x density 3
    const float autoInertia = body->inertia();

    body->SetMass(12);
    EXPECT_FALSE(body->useAutoMass());
    EXPECT_NEAR(body->mass(), 12, 1e-4f);
    EXPECT_NEAR(body->inertia(), autoInertia * 2, 1e-3f);  // same shape, twice the mass

    body->SetCenterOfMass({0.5f, -0.25f});
    EXPECT_EQ(body->centerOfMass(), (Vec2{0.5f, -0.25f}));
    o->transform().SetPosition(Vec2{10, 0});
    o->transform().SetRotation(90);
    physics.SyncTransforms();
    EXPECT_NEAR(body->worldCenterOfMass().x, 10.25f, 1e-4f);
    EXPECT_NEAR(body->worldCenterOfMass().y, 0.5f, 1e-4f);
    // Adding a shape keeps the designer's mass and centre.
    o->AddComponent<CircleCollider2D>()->SetOffset({3, 0});
    EXPECT_NEAR(body->mass(), 12, 1e-4f);
    EXPECT_EQ(body->centerOfMass(), (Vec2{0.5f, -0.25f}));
    body->ResetCenterOfMass();
    EXPECT_GT(body->centerOfMass().x, 0.1f);  // pulled towards the new circle
}

TEST_F(Bodies, MovingAnObjectMovesItsBodyAndShapes) {
    GameObject* o = DynamicBox("Box", {0, 0});
    Steps(1);
    o->transform().SetPosition(Vec2{5, 3});
    o->transform().SetRotation(30);
    Steps(1);
    EXPECT_NEAR(Body(o)->position().x, 5, 1e-5f);
    EXPECT_NEAR(Body(o)->position().y, 3, 1e-5f);
    EXPECT_NEAR(Body(o)->rotation(), 30, 1e-4f);
    EXPECT_TRUE(o->GetComponent<BoxCollider2D>()->OverlapPoint({5, 3.4f}));

    // A parent that is moved carries its child's body along.
    GameObject* holder = Object("Holder", {0, 0});
    GameObject* child = DynamicBox("Child", {1, 0});
    child->SetParent(holder);
    Steps(1);
    holder->transform().SetPosition(Vec2{0, 20});
    Steps(1);
    EXPECT_NEAR(Body(child)->position().y, 20, 1e-4f);

    // Static scenery follows its transform too, scale included.
    GameObject* wall = StaticBox("Wall", {0, -10}, {1, 1});
    auto* wallShape = wall->GetComponent<BoxCollider2D>();
    EXPECT_TRUE(wallShape->OverlapPoint({0, -10}));
    wall->transform().SetPosition(Vec2{-7, -10});
    wall->transform().SetLocalScale({4, 1, 1});
    Steps(1);
    EXPECT_FALSE(wallShape->OverlapPoint({0, -10}));
    EXPECT_TRUE(wallShape->OverlapPoint({-7 + 1.9f, -10}));
    EXPECT_FALSE(wallShape->OverlapPoint({-7 + 2.1f, -10}));
}

TEST_F(Bodies, ChildrenOfABodyFollowItAndChildBodiesKeepTheirOwnPose) {
    physics.SetGravity({0, -10});
    GameObject* chassis = DynamicBox("Chassis", {0, 10}, {2, 0.5f});
    GameObject* sprite = Object("Sprite", {0.5f, 10.25f});
    sprite->SetParent(chassis);
    // A body below a body: simulated on its own, in world space.
    GameObject* wheel = Ball("Wheel", {3, 10}, 0.3f);
    wheel->SetParent(chassis);
    Body(wheel)->SetVelocity({0, 5});
    chassis->transform().SetLocalScale({2, 2, 1});  // scaled objects write their poses back right too
    Body(chassis)->SetAngularVelocity(90);
    Steps(25);

    const Vec2 chassisAt = Body(chassis)->position();
    EXPECT_LT(chassisAt.y, 9);
    EXPECT_NEAR(chassis->transform().position().x, chassisAt.x, 1e-4f);
    EXPECT_NEAR(chassis->transform().position().y, chassisAt.y, 1e-4f);
    EXPECT_NEAR(chassis->transform().rotation(), Body(chassis)->rotation(), 1e-3f);
    // The child without a body keeps its place on the chassis.
    const Vec2 expected = chassis->transform().TransformPoint(sprite->transform().localPosition().xy());
    EXPECT_NEAR(sprite->transform().position().x, expected.x, 1e-4f);
    EXPECT_NEAR(sprite->transform().position().y, expected.y, 1e-4f);
    // The child body went its own way (up, then falling), and its transform shows where it is.
    EXPECT_NEAR(wheel->transform().position().x, Body(wheel)->position().x, 1e-4f);
    EXPECT_NEAR(wheel->transform().position().y, Body(wheel)->position().y, 1e-4f);
    EXPECT_GT(Body(wheel)->position().y, chassisAt.y + 1);
}

TEST_F(Bodies, MovePositionGetsThereInOneStepAndKeepsTheBodysVelocity) {
    GameObject* o = Object("Platform", {0, 0});
    auto* body = o->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    o->AddComponent<BoxCollider2D>();
    body->MovePosition({0.5f, 1});
    body->MoveRotation(45);
    Steps(1);
    EXPECT_NEAR(body->position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(body->position().y, 1, 1e-4f);
    EXPECT_NEAR(body->rotation(), 45, 1e-3f);
    EXPECT_EQ(body->velocity(), Vec2{});
    Steps(1);
    EXPECT_NEAR(body->position().x, 0.5f, 1e-4f);
    // Further than a body may travel in one step: it is put there instead.
    body->MovePosition({40, 1});
    Steps(1);
    EXPECT_NEAR(body->position().x, 40, 1e-4f);
}

TEST_F(Bodies, RemovingTheBodyLeavesItsCollidersAsScenery) {
    GameObject* o = DynamicBox("Box", {0, 0});
    auto* shape = o->GetComponent<BoxCollider2D>();
    ASSERT_EQ(shape->attachedRigidbody(), Body(o));
    GameObject::Destroy(Body(o));
    Steps(1);
    EXPECT_EQ(o->GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_EQ(shape->attachedRigidbody(), nullptr);
    ASSERT_NE(shape->body(), nullptr);
    EXPECT_TRUE(shape->OverlapPoint({0, 0}));
    // A body added later takes the shapes back.
    auto* again = o->AddComponent<Rigidbody2D>();
    EXPECT_EQ(shape->attachedRigidbody(), again);
    EXPECT_TRUE(shape->OverlapPoint({0, 0}));
}

TEST_F(Bodies, ACollidersObjectGivenAnotherParentChangesBody) {
    GameObject* cart = DynamicBox("Cart", {0, 0});
    GameObject* bumper = Object("Bumper", {1, 0});
    bumper->SetParent(cart);
    auto* shape = bumper->AddComponent<CircleCollider2D>();
    ASSERT_EQ(shape->attachedRigidbody(), Body(cart));
    bumper->SetParent(nullptr);
    Steps(1);
    EXPECT_EQ(shape->attachedRigidbody(), nullptr);  // left behind as scenery where it was
    EXPECT_TRUE(shape->OverlapPoint({1, 0}));
    GameObject* truck = DynamicBox("Truck", {5, 0});
    bumper->SetParent(truck);
    Steps(1);
    EXPECT_EQ(shape->attachedRigidbody(), Body(truck));
    EXPECT_EQ(Body(cart)->attachedColliders().size(), 1u);
    EXPECT_EQ(Body(truck)->attachedColliders().size(), 2u);
}

TEST_F(Bodies, GravityIsTheWorlds) {
    Physics::SetGravity({0, -3});
    EXPECT_EQ(Physics::gravity(), (Vec2{0, -3}));
    GameObject* o = Ball("Ball", {0, 0});
    Steps(10);
    EXPECT_NEAR(Body(o)->velocity().y, -3 * 10 * kDt, 1e-4f);
}

}  // namespace
}  // namespace physics_test
