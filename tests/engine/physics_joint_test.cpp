// Joints: wheel motors turn at their speed, suspension springs sag by their stiffness and settle by
// their damping, hinges, sprung welds, distance joints, and connected bodies changing at run time.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/fixed_joint_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/wheel_joint_2d.h"
#include "physics_test_kit.h"

namespace physics_test {
namespace {

class Joints : public PhysicsTest {
protected:
    Joints() { physics.SetGravity({0, 0}); }
    // A body that does not move, to hang things from.
    GameObject* Holder(Vec2 position = {0, 0}) {
        GameObject* o = Object("Holder", position);
        o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        return o;
    }
    WheelJoint2D* Axle(GameObject* holder, GameObject* wheel, JointSuspension2D suspension) {
        auto* joint = holder->AddComponent<WheelJoint2D>();
        joint->SetSuspension(suspension);
        joint->SetConnectedBody(Body(wheel));
        return joint;
    }
};

TEST_F(Joints, WheelMotorTurnsItsWheelAtTheMotorSpeed) {
    for (float speed : {-360.0f, 180.0f, 720.0f}) {
        SCOPED_TRACE(speed);
        GameObject* holder = Holder();
        GameObject* wheel = Ball("Wheel", {0, 0}, 0.5f);
        WheelJoint2D* axle = Axle(holder, wheel, {0.7f, 0, 90});
        axle->SetMotor({speed, 1000});
        axle->SetUseMotor(true);
        Steps(30);
        EXPECT_NEAR(axle->jointSpeed(), speed, std::fabs(speed) * 0.01f);
        EXPECT_NEAR(Body(wheel)->angularVelocity(), speed, std::fabs(speed) * 0.01f);
        // A motor held at 0 with unlimited torque is a brake: the wheel stops at once.
        axle->SetMotor({0, std::numeric_limits<float>::infinity()});
        Steps(1);
        EXPECT_NEAR(Body(wheel)->angularVelocity(), 0, 0.5f);
        GameObject::Destroy(holder);
        GameObject::Destroy(wheel);
        Steps(1);
    }
}

TEST_F(Joints, NegativeMotorSpeedDrivesTheCarToTheRight) {
    physics.SetGravity({0, -9.81f});
    world.Scenes().LoadSceneNow("physics_car");
    GameObject* car = world.FindObject("Car");
    ASSERT_NE(car, nullptr);
    auto axles = car->GetComponents<WheelJoint2D>();
    ASSERT_EQ(axles.size(), 2u);
    EXPECT_EQ(axles[0]->connectedBody(), car->FindChild("WheelRear")->GetComponent<Rigidbody2D>());
    EXPECT_FLOAT_EQ(axles[0]->suspension().frequency, 6);
    EXPECT_EQ(Body(car)->centerOfMass(), (Vec2{0, -0.2f}));
    // The wheels wake after the car in the scene; the axles are made before the first step.
    EXPECT_FALSE(axles[1]->isConnected());
    const float startX = car->transform().position().x;
    Steps(1);
    EXPECT_TRUE(axles[1]->isConnected());
    Steps(100);
    EXPECT_GT(car->transform().position().x, startX + 3);
    EXPECT_LT(axles[0]->jointSpeed(), -300);
    // The wheel objects, children of the car, show where their bodies are.
    GameObject* front = car->FindChild("WheelFront");
    EXPECT_NEAR(front->transform().position().x, Body(front)->position().x, 1e-4f);
}

// The wheel hangs from a fixed holder; its sag is how far it sits below the anchor at rest.
class Suspension : public Joints {
protected:
    Suspension() { physics.SetGravity({0, -10}); }
    WheelJoint2D* Hang(JointSuspension2D suspension, float wheelMass = 1) {
        const Vec2 at{2.0f * static_cast<float>(_hung++), 0};  // apart, so the wheels do not touch
        GameObject* holder = Holder(at);
        GameObject* wheel = Ball("Wheel", at, 0.3f);
        Body(wheel)->SetMass(wheelMass);
        return Axle(holder, wheel, suspension);
    }
    // The lowest point of the first 3 seconds and the rest point after them.
    std::pair<float, float> DropAndSettle(WheelJoint2D* axle) {
        float lowest = 0;
        for (int i = 0; i < 150; ++i) {
            Steps(1);
            lowest = std::min(lowest, axle->jointTranslation());
        }
        return {-lowest, -axle->jointTranslation()};
    }
    static float ExpectedSag(float hertz) {
        const float omega = 2 * kPi * hertz;
        return 10 / (omega * omega);  // m g / k with k = m omega^2
    }
    int _hung = 0;
};

TEST_F(Suspension, StifferSpringSagsLess) {
    auto [soft, softRest] = DropAndSettle(Hang({1.0f, 2, 90}));
    auto [stiff, stiffRest] = DropAndSettle(Hang({1.0f, 8, 90}));
    EXPECT_NEAR(softRest, ExpectedSag(2), ExpectedSag(2) * 0.1f);
    EXPECT_NEAR(stiffRest, ExpectedSag(8), ExpectedSag(8) * 0.1f);
    EXPECT_LT(stiffRest * 10, softRest);
    (void)soft;
    (void)stiff;
}

TEST_F(Suspension, DampingDecidesTheOvershoot) {
    auto [bouncy, bouncyRest] = DropAndSettle(Hang({0.1f, 2, 90}));
    auto [damped, dampedRest] = DropAndSettle(Hang({1.0f, 2, 90}));
    // Dropped from the anchor, a lightly damped spring swings well past its sag (an undamped one would
    // reach twice it); a critically damped one just settles.
    EXPECT_GT(bouncy, 1.3f * ExpectedSag(2));
    EXPECT_LT(damped, 1.1f * ExpectedSag(2));
    EXPECT_NEAR(dampedRest, ExpectedSag(2), ExpectedSag(2) * 0.1f);
    (void)bouncyRest;
}

TEST_F(Suspension, ChangesAtRunTimeAndFollowsTheWheelsMass) {
    WheelJoint2D* axle = Hang({1.0f, 2, 90});
    DropAndSettle(axle);
    axle->SetSuspension({1.0f, 4, 90});
    auto rest = DropAndSettle(axle).second;
    EXPECT_NEAR(rest, ExpectedSag(4), ExpectedSag(4) * 0.1f);
    // Four times the mass: the spring is worked out again from the frequency, so the sag stays.
    axle->connectedBody()->SetMass(4);
    rest = DropAndSettle(axle).second;
    EXPECT_NEAR(rest, ExpectedSag(4), ExpectedSag(4) * 0.1f);
    // Frequency 0: a rigid axle.
    axle->SetSuspension({1.0f, 0, 90});
    rest = DropAndSettle(axle).second;
    EXPECT_NEAR(rest, 0, 0.005f);
}

TEST_F(Joints, HingeMotorTurnsAndLimitsStopIt) {
    GameObject* holder = Holder();
    GameObject* bar = DynamicBox("Bar", {1, 0}, {2, 0.2f});
    auto* hinge = holder->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(Body(bar));
    hinge->SetMotor({90, 1000});
    hinge->SetUseMotor(true);
    Steps(20);
    EXPECT_NEAR(hinge->jointSpeed(), 90, 1);
    EXPECT_NEAR(Body(bar)->angularVelocity(), 90, 1);
    // The bar turns about the holder's anchor.
    const Vec2 tip = bar->transform().TransformPoint({1, 0});
    EXPECT_NEAR(Vec2::Distance(tip, {0, 0}), 2, 0.01f);

    hinge->SetLimits({0, 45});
    hinge->SetUseLimits(true);
    Steps(100);
    EXPECT_NEAR(hinge->jointAngle(), 45, 1);
    EXPECT_NEAR(Body(bar)->rotation(), 45, 1);
}

TEST_F(Joints, FixedJointIsRigidOrSprungByItsFrequency) {
    physics.SetGravity({0, -10});
    auto droop = [&](float hertz) {
        GameObject* holder = Holder({0, 10 * hertz});
        GameObject* arm = DynamicBox("Arm", {1, 10 * hertz}, {2, 0.2f});
        auto* weld = holder->AddComponent<FixedJoint2D>();
        weld->SetFrequency(hertz);
        weld->SetDampingRatio(1);
        weld->SetConnectedBody(Body(arm));
        Steps(150);
        return -Body(arm)->rotation();
    };
    const float rigid = droop(0);
    const float soft = droop(1);
    const float firm = droop(4);
    EXPECT_LT(std::fabs(rigid), 0.5f);
    EXPECT_GT(soft, 5);  // the arm hangs down (clockwise)
    EXPECT_GT(firm, 0.2f);
    EXPECT_LT(firm * 4, soft);
}

TEST_F(Joints, DistanceJointIsARodOrARope) {
    physics.SetGravity({0, -10});
    GameObject* holder = Holder();
    GameObject* bob = Ball("Bob", {2, 0}, 0.2f);
    auto* rod = holder->AddComponent<DistanceJoint2D>();
    rod->SetConnectedBody(Body(bob));
    EXPECT_NEAR(rod->distance(), 2, 1e-4f);  // taken from the anchors
    float longest = 0, shortest = 10;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        float d = Vec2::Distance(Body(bob)->position(), {0, 0});
        longest = std::max(longest, d);
        shortest = std::min(shortest, d);
    }
    EXPECT_NEAR(longest, 2, 0.02f);
    EXPECT_NEAR(shortest, 2, 0.02f);

    // A rope: the bob may come closer, never further.
    rod->SetMaxDistanceOnly(true);
    rod->SetDistance(3);
    Body(bob)->SetVelocity({0, 0});
    Body(bob)->SetPosition({0.5f, 0});
    Steps(5);
    EXPECT_LT(Vec2::Distance(Body(bob)->position(), {0, 0}), 1.0f);
    longest = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        longest = std::max(longest, Vec2::Distance(Body(bob)->position(), {0, 0}));
    }
    EXPECT_NEAR(longest, 3, 0.03f);
}

TEST_F(Joints, ConnectedBodyChangesAndGoesAway) {
    physics.SetGravity({0, -10});
    GameObject* holder = Holder();
    GameObject* first = Ball("First", {0, -1}, 0.2f);
    GameObject* second = Ball("Second", {3, -1}, 0.2f);
    auto* rope = holder->AddComponent<DistanceJoint2D>();
    rope->SetConnectedBody(Body(first));
    Steps(20);
    EXPECT_NEAR(Body(first)->position().y, -1, 0.05f);

    rope->SetConnectedBody(Body(second));  // the first is let go, the second held from where it is now
    const float held = Vec2::Distance(Body(second)->position(), {0, 0});
    Steps(40);
    EXPECT_LT(Body(first)->position().y, -3);
    EXPECT_NEAR(Vec2::Distance(Body(second)->position(), {0, 0}), held, 0.02f);

    // Disabled and enabled again with the component.
    rope->SetEnabled(false);
    EXPECT_FALSE(rope->isConnected());
    rope->SetEnabled(true);
    EXPECT_TRUE(rope->isConnected());

    // Its body destroyed, the joint lets go and does not grab the world instead.
    GameObject::Destroy(second);
    Steps(2);
    EXPECT_EQ(rope->connectedBody(), nullptr);
    EXPECT_FALSE(rope->isConnected());
    EXPECT_EQ(rope->joint(), nullptr);
}

TEST_F(Joints, WithoutAConnectedBodyTheJointHoldsOnToTheWorld) {
    physics.SetGravity({0, -10});
    GameObject* bob = DynamicBox("Bob", {2, 0}, {0.4f, 0.4f});
    auto* pin = bob->AddComponent<HingeJoint2D>();
    pin->SetAnchor({-2, 0});  // the world point (0, 0)
    EXPECT_TRUE(pin->isConnected());
    EXPECT_EQ(pin->connectedAnchor(), (Vec2{0, 0}));
    Steps(30);
    EXPECT_LT(Body(bob)->position().y, -0.5f);  // swinging down about the pin
    EXPECT_NEAR(Vec2::Distance(Body(bob)->position(), {0, 0}), 2, 0.02f);
}

}  // namespace
}  // namespace physics_test
