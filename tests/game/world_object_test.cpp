// Breakable objects: the rover damages them once on impact and then every physics step it stays in
// contact (four times as fast below the line through its reference points); landings and other objects
// wear them down too; at no health they break into loose pieces that carry on with their motion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/physics/box_collider_2d.h"
#include "game/data/app_stat.h"
#include "game/world/gameplay_params.h"
#include "game/world/level_tally.h"
#include "game/world/object_controller.h"
#include "tests/game/rover_test_support.h"

namespace {

class Breakables : public rover_test::RoverTest {
protected:
    void SetUp() override {
        RoverTest::SetUp();
        // The pieces' spread is drawn from the game's one random source: the same draws in every order.
        engine::Random::Seed(7);
        world().Scenes().CreateEmptyScene("Level");
        NoGravity();
        rover = Spawn("scout");
        Step();
    }

    ObjectController* Box(engine::Vec3 position) {
        engine::GameObject* object = engine::Resources::Instantiate("Objects/Test/test_box", position, 0);
        EXPECT_NE(object, nullptr);
        return object ? object->GetComponent<ObjectController>() : nullptr;
    }
    // A light body of the rover (tag "Car" or "Male") flying at the box.
    engine::Rigidbody2D* Striker(const char* tag, engine::Vec2 position, engine::Vec2 velocity) {
        engine::GameObject* striker = engine::GameObject::Create(tag);
        striker->SetTag(tag);
        striker->SetLayer(8);
        striker->transform().SetPosition(engine::Vec3{position.x, position.y, 0});
        auto* body = striker->AddComponent<engine::Rigidbody2D>();
        body->SetMass(0.001f);
        striker->AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 0.2f});
        body->SetVelocity(velocity);
        return body;
    }
    void PhysicsStep() { Step(1, 0.02f); }

    RoverController* rover = nullptr;
};

TEST_F(Breakables, TheRoversImpactDealsItsMassTimesTheSpeedTheRamItsMultiplier) {
    Body(rover)->SetMass(4);
    struct Case {
        const char* tag;
        float multiplier;
        bool breaks;
        float left;
    };
    // 10 health: 4 × 1 × 3 = 12 breaks it; the ram at 0.5 deals 6 and leaves 4.
    const std::vector<Case> cases = {{"Car", 1, true, 0}, {"Male", 0.5f, false, 4}};
    float x = 20;
    for (const Case& c : cases) {
        x += 20;
        GameplayParams::SetMale(1, c.multiplier);
        engine::Ref<ObjectController> box = Box({x, 0, 0});
        Striker(c.tag, {x - 0.7f, 0}, {3, 0});
        for (int i = 0; i < 10 && box && !box->IsTouchedByCar(); ++i) PhysicsStep();
        if (c.breaks) {
            EXPECT_FALSE(box) << c.tag;
            continue;
        }
        ASSERT_TRUE(box) << c.tag;
        EXPECT_TRUE(box->IsTouchedByCar());
        EXPECT_NEAR(box->Health(), c.left, 0.01f) << c.tag;
        // It keeps wearing down for as long as the ram stays on it.
        const float afterImpact = box->Health();
        PhysicsStep();
        EXPECT_LT(box->Health(), afterImpact);
    }
    EXPECT_EQ(LevelTally::Of(world()).ObjectsBroken(world().Scenes().ActiveScene()), 1);
    EXPECT_EQ(ProgressManager::Instance()->GetInt(AppStat::kObjectsBrokenKey, 0), 1);
}

TEST_F(Breakables, ContactDamageIsFourTimesFasterBelowTheRoversLine) {
    Body(rover)->SetMass(6);  // 1 health a step below the line, 0.25 above
    struct Case {
        float y;
        float perStep;
    };
    const std::vector<Case> cases = {{-8, 1.0f}, {8, 0.25f}};
    float x = 40;
    for (const Case& c : cases) {
        ObjectController* box = Box({x, c.y, 0});
        box->GetComponent<engine::Rigidbody2D>()->SetMass(1e6f);
        Striker("Car", {x, c.y + 0.62f}, {0, -0.1f});
        for (int i = 0; i < 10 && !box->IsTouchedByCar(); ++i) PhysicsStep();
        ASSERT_TRUE(box->IsTouchedByCar());
        ASSERT_EQ(rover->IsBellowLine(box->transform().position()), c.perStep == 1.0f);
        const float before = box->Health();
        box->FixedUpdate();
        EXPECT_FLOAT_EQ(before - box->Health(), c.perStep) << c.y;
        x += 20;
    }
}

TEST_F(Breakables, ALandingOnTheGroundCostsSpeedTimesGroundMass) {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetTag("Ground");
    ground->transform().SetPosition(engine::Vec3{40, -1, 0});
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({4, 1});
    // Slow enough that the box survives to be asked.
    engine::Ref<ObjectController> box = Box({40, 0.02f, 0});
    box->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, -4});
    PhysicsStep();
    ASSERT_TRUE(box) << "a landing that leaves health must not break the box";
    EXPECT_NEAR(box->Health(), 2, 0.05f);  // 10 − 4 × 2
    EXPECT_FALSE(box->IsTouchedByCar()) << "the ground deals no contact damage";
}

TEST_F(Breakables, ThePiecesCarryOnWithTheObjectsMotion) {
    engine::Ref<ObjectController> box = Box({40, 0, 0});
    box->GetComponent<engine::Rigidbody2D>()->SetVelocity({6, 0});
    // A blow from above strong enough to break it: 140 × 1 × 5.
    Striker("Car", {40, 0.62f}, {6, -5});
    std::vector<engine::Rigidbody2D*> pieces;
    for (int i = 0; i < 10 && box; ++i) {
        for (const auto& piece : box->InnerBodies()) {
            if (std::find(pieces.begin(), pieces.end(), piece.Get()) == pieces.end())
                pieces.push_back(piece.Get());
        }
        PhysicsStep();
    }
    ASSERT_FALSE(box);
    ASSERT_EQ(pieces.size(), 3u);
    for (engine::Rigidbody2D* piece : pieces) {
        EXPECT_EQ(piece->gameObject().parent(), nullptr);
        EXPECT_TRUE(piece->gameObject().activeInHierarchy());
        const engine::Vec2 v = piece->velocity();
        const float turn = std::atan2(v.y, v.x) * engine::kRadToDeg;
        EXPECT_LE(std::abs(turn), 16.0f) << "within 15 degrees of the object's own motion";
        EXPECT_GE(v.Length(), 6 * 0.3f - 0.2f);
        EXPECT_LE(v.Length(), 6 * 1.2f + 0.2f);
    }
}

}  // namespace
