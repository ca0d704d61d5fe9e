// Contacts: enter and exit once per touching pair, relative velocity at impact, both sides told in a
// fixed order, exits when a partner goes away, callbacks that destroy things, layers and materials.
#include <algorithm>

#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics.h"
#include "physics_test_kit.h"

namespace physics_test {
namespace {

class Contacts : public PhysicsTest {
protected:
    Contacts() { physics.SetGravity({0, -10}); }
    std::vector<std::string> journal;
    ContactLog* Watch(GameObject* o) {
        ContactLog* log = LogOf(o);
        log->journal = &journal;
        return log;
    }
    bool Journaled(const std::string& line) const {
        return std::find(journal.begin(), journal.end(), line) != journal.end();
    }
};

TEST_F(Contacts, TriggerReportsEnterAndExitOncePerOverlapToBothSidesInOrder) {
    GameObject* area = StaticBox("Area", {0, 5}, {4, 1});
    area->GetComponent<BoxCollider2D>()->SetTrigger(true);
    GameObject* ball = Ball("Ball", {0, 8}, 0.25f);
    Watch(area);
    Watch(ball);
    Steps(60);  // falls through the area and on
    EXPECT_EQ(journal, (std::vector<std::string>{"Area trigger-enter Ball", "Ball trigger-enter Area",
                                                 "Area trigger-exit Ball", "Ball trigger-exit Area"}));
    EXPECT_LT(Body(ball)->position().y, 4);  // a trigger stops nothing

    // A second pass is a second overlap.
    ball->transform().SetPosition(Vec2{0, 8});
    Body(ball)->SetVelocity({0, 0});
    Steps(60);
    EXPECT_EQ(LogOf(ball)->Count("trigger-enter"), 2);
    EXPECT_EQ(LogOf(ball)->Count("trigger-exit"), 2);
    EXPECT_EQ(LogOf(area)->Count("trigger-enter"), 2);
}

TEST_F(Contacts, TouchesOfOneStepArriveInTheOrderTheObjectsWereMade) {
    physics.SetGravity({0, 0});
    GameObject* area = StaticBox("Area", {0, 0}, {2, 2});
    area->GetComponent<BoxCollider2D>()->SetTrigger(true);
    Watch(area);
    // Both are found inside the area in the same step: the older one came slowly from close by, the
    // newer one fast from far away, so Box2D met the newer pair last and lists it first.
    GameObject* slow = Ball("Slow", {-1.29f, 0}, 0.1f);
    Body(slow)->SetVelocity({1, 0});
    GameObject* fast = Ball("Fast", {2.85f, 0}, 0.1f);
    Body(fast)->SetVelocity({-10, 0});
    Steps(12);
    EXPECT_EQ(journal, (std::vector<std::string>{"Area trigger-enter Slow", "Area trigger-enter Fast"}));
}

TEST_F(Contacts, RollingAlongAChainIsOneTouch) {
    GameObject* track = Object("Track", {0, 0});
    std::vector<Vec2> points;
    for (int i = 0; i <= 40; ++i) points.push_back({-10.0f + i * 0.5f, 0});
    auto* edge = track->AddComponent<EdgeCollider2D>();
    edge->SetPoints(points);
    GameObject* ball = Ball("Ball", {-9, 0.5f}, 0.5f);
    Body(ball)->SetVelocity({6, 0});
    Watch(ball);
    Steps(100);
    EXPECT_GT(Body(ball)->position().x, -3);  // rolled over a dozen links
    EXPECT_EQ(LogOf(ball)->Count("enter"), 1);
    EXPECT_EQ(LogOf(ball)->Count("exit"), 0);
}

TEST_F(Contacts, FallingBoxFeelsTheImpactSpeedAsRelativeVelocity) {
    GameObject* ground = Ground(0);
    GameObject* box = DynamicBox("Box", {0, 5.5f});
    Watch(box);
    Watch(ground);
    int steps = 0;
    while (!LogOf(box)->First("enter") && steps < 200) {
        Steps(1);
        ++steps;
    }
    ASSERT_LT(steps, 200);
    // v = g * t after t seconds of falling (to within the step in which it lands), which for a drop of
    // 5 units is sqrt(2 g h) = 10.
    const float expected = 10.0f * static_cast<float>(steps) * kDt;
    const auto* boxSide = LogOf(box)->First("enter");
    EXPECT_NEAR(boxSide->relativeVelocity.x, 0, 1e-4f);
    EXPECT_NEAR(boxSide->relativeVelocity.y, expected, 10.0f * kDt + 1e-3f);  // the ground's minus the box's
    EXPECT_NEAR(boxSide->relativeVelocity.y, 10.0f, 0.25f);
    EXPECT_NEAR(boxSide->normal.y, 1, 1e-4f);  // pushes the box up
    EXPECT_EQ(boxSide->otherBody, nullptr);    // the ground is scenery
    EXPECT_EQ(boxSide->otherObject, ground);
    const auto* groundSide = LogOf(ground)->First("enter");
    EXPECT_FLOAT_EQ(groundSide->relativeVelocity.y, -boxSide->relativeVelocity.y);
    EXPECT_NEAR(groundSide->normal.y, -1, 1e-4f);
    EXPECT_EQ(groundSide->otherBody, Body(box));
    EXPECT_EQ(journal.front(), "Ground enter Box");  // the older collider hears first
}

TEST_F(Contacts, PartnersHearTheExitWhenAnObjectLeaves) {
    GameObject* ground = Ground(0);
    GameObject* box = DynamicBox("Box", {0, 0.5f});
    Watch(ground);
    Watch(box);
    Steps(5);
    ASSERT_EQ(journal, (std::vector<std::string>{"Ground enter Box", "Box enter Ground"}));
    journal.clear();

    // Deactivated: the ground hears it at once; the box, switched off, hears nothing.
    box->SetActive(false);
    EXPECT_EQ(journal, std::vector<std::string>{"Ground exit Box"});
    box->SetActive(true);
    Steps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Ground exit Box", "Ground enter Box", "Box enter Ground"}));
    journal.clear();

    // Simulation switched off: both sides are still active, both hear it.
    Body(box)->SetSimulated(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"Ground exit Box", "Box exit Ground"}));
    Body(box)->SetSimulated(true);
    Steps(1);
    journal.clear();

    // Destroyed: gone at the end of the frame, and the ground is told then.
    GameObject::Destroy(box);
    EXPECT_TRUE(journal.empty());
    Steps(1);
    EXPECT_EQ(journal, std::vector<std::string>{"Ground exit Box"});
    Steps(2);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(Contacts, CallbacksMayDestroyDeactivateAndCreate) {
    Ground(0);
    GameObject* crate = DynamicBox("Crate", {0, 0.5f});
    Steps(10);  // the crate comes to rest on the ground
    GameObject* rock = Ball("Rock", {0, 3}, 0.25f);
    Watch(LogOf(crate)->gameObject().world().FindObject("Ground"));
    Watch(crate);
    ContactLog* rockLog = Watch(rock);
    rockLog->react = [&](const ContactLog::Entry& e) {
        if (e.what != "enter") return;
        GameObject::Destroy(e.otherObject);
        GameObject::Destroy(rock);
        Ball("Shard", {5, 1}, 0.2f);  // a body made inside the callback
    };
    GameObject* diver = Ball("Diver", {-5, 1}, 0.25f);
    Watch(diver)->react = [&](const ContactLog::Entry& e) {
        if (e.what == "enter") diver->SetActive(false);
    };
    journal.clear();
    Steps(60);

    EXPECT_TRUE(Journaled("Crate enter Rock"));
    EXPECT_TRUE(Journaled("Rock enter Crate"));
    EXPECT_TRUE(Journaled("Ground exit Crate"));
    EXPECT_TRUE(Journaled("Diver enter Ground"));
    EXPECT_TRUE(Journaled("Ground exit Diver"));
    // Nothing more reaches what was destroyed or switched off.
    for (const auto& line : journal) {
        EXPECT_NE(line.rfind("Rock exit", 0), 0u) << line;
        EXPECT_NE(line.rfind("Crate exit", 0), 0u) << line;
        EXPECT_NE(line.rfind("Diver exit", 0), 0u) << line;
    }
    EXPECT_EQ(world.FindObject("Rock"), nullptr);
    EXPECT_EQ(world.FindObject("Crate"), nullptr);
    ASSERT_NE(world.FindObject("Shard"), nullptr);
    EXPECT_LT(Body(world.FindObject("Shard"))->position().y, 0.5f);  // it fell onto the ground
    EXPECT_EQ(physics.contacts().TouchingPairCount(), 1);            // the shard on the ground
}

TEST_F(Contacts, DebrisOnLayerSixteenFallsThroughTheCar) {
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(16, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(16, 9));
    EXPECT_EQ(Physics::NameToLayer("Car"), 8);
    GameObject* ground = Ground(-5);
    ground->SetLayer(9);
    GameObject* car = StaticBox("Car", {0, -0.5f}, {6, 1});
    car->SetLayer(8);
    GameObject* part = DynamicBox("Part", {-1, 0.3f}, {0.5f, 0.5f});
    GameObject* crate = DynamicBox("Crate", {1, 0.3f}, {0.5f, 0.5f});
    Watch(car);
    Watch(part);
    Steps(30);
    ASSERT_TRUE(Journaled("Part enter Car"));
    journal.clear();

    part->SetLayer(16);  // the wheel's trick: the part no longer trips the rover
    Steps(1);
    EXPECT_TRUE(Journaled("Car exit Part"));
    EXPECT_TRUE(Journaled("Part exit Car"));
    Steps(100);
    EXPECT_NEAR(Body(part)->position().y, -5 + 0.25f, 0.04f);  // landed on the ground instead
    EXPECT_NEAR(Body(crate)->position().y, 0.25f, 0.04f);      // layer 0 still stands on the car

    // The table can change at run time.
    physics.SetLayersCollide(0, 8, false);
    Steps(100);
    EXPECT_NEAR(Body(crate)->position().y, -5 + 0.25f, 0.04f);
}

TEST_F(Contacts, SwappedMaterialGripsWhileAlreadyTouching) {
    GameObject* ground = Ground(0);
    ground->GetComponent<BoxCollider2D>()->SetMaterial({"Ground", 1.0f, 0});
    GameObject* sled = DynamicBox("Sled", {-20, 0.5f});
    auto* runner = sled->GetComponent<BoxCollider2D>();
    runner->SetMaterial({"Ice", 0.0f, 0});
    Body(sled)->SetVelocity({5, 0});
    Steps(20);
    EXPECT_NEAR(Body(sled)->velocity().x, 5, 0.05f);  // friction mixes to 0: it slides on
    runner->SetMaterial({"Rubber", 1.0f, 0});
    EXPECT_EQ(runner->material().name, "Rubber");
    Steps(60);
    EXPECT_NEAR(Body(sled)->velocity().x, 0, 0.01f);
}

}  // namespace
}  // namespace physics_test
