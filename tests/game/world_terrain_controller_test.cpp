// Terrain streaming: the two-chunk window that moves with the camera, one chunk per call, the trailing
// Bound that only moves forward, and the BoundDestroyer that spares the rover.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <box2d/b2_world.h>

#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/terrain/terrain_builder.h"
#include "game/world/bound_destroyer.h"
#include "game/world/camera_controller.h"
#include "game/world/terrain_controller.h"

namespace {

class TerrainStreamingTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Scenes().CreateEmptyScene("terrain");
        CameraController::MainCamera = nullptr;
    }

    // Chunks whose origins stand at these x, and a Bound at x = -40; each chunk may hold a crate.
    TerrainController* Build(const std::vector<float>& origins,
                             std::vector<engine::Rigidbody2D*>* crates = nullptr) {
        engine::GameObject* root = engine::GameObject::Create("Terrain");
        auto* terrain = root->AddComponent<TerrainController>();
        for (float x : origins) {
            engine::GameObject* chunk = engine::GameObject::Create("Chunk");
            chunk->transform().SetPosition(engine::Vec3{x, 0, 0});
            terrain->Chunks.push_back(chunk->AddComponent<engine::TerrainBuilder>());
            if (crates) {
                engine::GameObject* crate = engine::GameObject::Create("Crate");
                crate->SetParent(chunk, false);
                crate->transform().SetLocalPosition({0, 0.5f, 0});
                crates->push_back(crate->AddComponent<engine::Rigidbody2D>());
                crate->AddComponent<engine::BoxCollider2D>();
            }
        }
        bound = engine::GameObject::Create("Bound");
        bound->transform().SetPosition(engine::Vec3{-40, 3, 1});
        terrain->Bound = bound;
        world.Step(0.02f);  // first frame
        return terrain;
    }

    std::vector<int> Active(TerrainController& terrain) const {
        std::vector<int> active;
        for (size_t i = 0; i < terrain.Chunks.size(); ++i) {
            if (terrain.Chunks[i]->gameObject().activeSelf()) active.push_back(static_cast<int>(i));
        }
        return active;
    }

    engine::World world;
    engine::GameObject* bound = nullptr;
};

TEST_F(TerrainStreamingTest, TheWindowFollowsTheCamera) {
    TerrainController* terrain = Build({0, 75, 150});
    struct Step {
        float cameraX;
        std::vector<int> active;
        int index;
        float boundX;
    };
    const Step steps[] = {
        {0, {0}, 0, -25},      {49.9f, {0}, 0, 24.9f}, {50, {0, 1}, 1, 25}, {124, {0, 1}, 1, 99},
        {125, {1, 2}, 2, 100}, {400, {1, 2}, 2, 375},  // the last chunk and its predecessor stay on
    };
    EXPECT_EQ(Active(*terrain), (std::vector<int>{0}));
    for (const Step& s : steps) {
        SCOPED_TRACE(s.cameraX);
        terrain->ProcessTerrain({s.cameraX, 7, 0});
        EXPECT_EQ(Active(*terrain), s.active);
        EXPECT_EQ(terrain->CurrentChunkIndex(), s.index);
        EXPECT_FLOAT_EQ(bound->transform().position().x, s.boundX);
        EXPECT_FLOAT_EQ(bound->transform().position().y, 3);  // only x ever changes
    }
}

TEST_F(TerrainStreamingTest, OneChunkPerCallAndOnlyWithinReach) {
    TerrainController* terrain = Build({0, 10, 20, 100});
    terrain->ProcessTerrain({15, 0, 0});  // chunks 1 and 2 are both within reach
    EXPECT_EQ(terrain->CurrentChunkIndex(), 1);
    terrain->ProcessTerrain({15, 0, 0});
    EXPECT_EQ(Active(*terrain), (std::vector<int>{1, 2}));
    // More than SpawnDistance past the next origin: that chunk is not brought in.
    terrain->ProcessTerrain({126, 0, 0});
    EXPECT_EQ(terrain->CurrentChunkIndex(), 2);
}

TEST_F(TerrainStreamingTest, DrivingBackNeverBringsAChunkBackNorMovesTheBound) {
    TerrainController* terrain = Build({0, 75, 150});
    terrain->ProcessTerrain({50, 0, 0});
    terrain->ProcessTerrain({125, 0, 0});
    terrain->ProcessTerrain({60, 0, 0});  // within reach of chunk 1's origin again
    terrain->ProcessTerrain({10, 0, 0});
    EXPECT_EQ(Active(*terrain), (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(bound->transform().position().x, 100);
}

TEST_F(TerrainStreamingTest, OneChunkOrNoneStillDragsTheBound) {
    TerrainController* single = Build({0});
    single->ProcessTerrain({30, 0, 0});
    EXPECT_EQ(Active(*single), (std::vector<int>{0}));
    TerrainController* empty = Build({});
    empty->ProcessTerrain({60, 0, 0});
    EXPECT_FLOAT_EQ(empty->Bound->transform().position().x, 35);
}

// A chunk's contents are in the physics world only while the chunk is active, so the world's steps
// cost the same however long the level is.
TEST_F(TerrainStreamingTest, WhatAChunkHoldsIsInThePhysicsWorldOnlyWhileTheChunkIsActive) {
    std::vector<engine::Rigidbody2D*> crates;
    TerrainController* terrain = Build({0, 75, 150, 225, 300}, &crates);
    const b2World& b2 = world.System<engine::PhysicsWorld>().b2world();
    auto withBodies = [&] {
        std::vector<int> out;
        for (size_t i = 0; i < crates.size(); ++i) {
            if (crates[i]->body()) out.push_back(static_cast<int>(i));
        }
        return out;
    };
    EXPECT_EQ(withBodies(), (std::vector<int>{0}));
    terrain->ProcessTerrain({50, 0, 0});
    EXPECT_EQ(withBodies(), (std::vector<int>{0, 1}));
    const int twoChunks = b2.GetBodyCount();  // two crates, two grounds, the world's own anchor
    EXPECT_EQ(twoChunks, 5);
    for (float x : {125.0f, 200.0f, 275.0f}) {
        terrain->ProcessTerrain({x, 0, 0});
        world.Step(0.02f);
        EXPECT_EQ(b2.GetBodyCount(), twoChunks) << x;
    }
    EXPECT_EQ(withBodies(), (std::vector<int>{3, 4}));
    EXPECT_NEAR(crates[4]->position().y, 0.5f, 0.05f);  // brought in on its ground, resting there
}

TEST_F(TerrainStreamingTest, SkirtRebuildsEveryChunkDeeper) {
    TerrainController* terrain = Build({0, 75});
    terrain->SetSkirt(-30);
    for (auto& chunk : terrain->Chunks) EXPECT_FLOAT_EQ(chunk->fillBottom(), -30);
}

// The destroyer on a Bound that sweeps forward over a loose piece and the rover's wheel.
TEST(BoundDestroyerTest, RemovesWhatFallsBehindExceptTheRover) {
    engine::World world;
    world.Scenes().CreateEmptyScene("bound");
    engine::Physics::SetGravity({0, 0});
    auto drop = [](const char* name, const char* tag, float x) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetTag(tag);
        o->transform().SetPosition(engine::Vec3{x, 0, 0});
        o->AddComponent<engine::Rigidbody2D>();
        o->AddComponent<engine::CircleCollider2D>();
        return engine::Ref<engine::GameObject>(o);
    };
    auto part = drop("EnemyPart", "EnemyPart", 5);
    auto wheel = drop("Wheel", "Car", 5);
    engine::GameObject* bound = engine::GameObject::Create("Bound");
    bound->transform().SetPosition(engine::Vec3{-10, 0, 0});
    bound->AddComponent<engine::BoxCollider2D>()->SetTrigger(true);
    bound->AddComponent<BoundDestroyer>();
    for (int i = 0; i < 3; ++i) world.Step(0.02f);
    EXPECT_TRUE(part);
    bound->transform().SetPosition(engine::Vec3{5, 0, 0});
    for (int i = 0; i < 3; ++i) world.Step(0.02f);
    EXPECT_FALSE(part);
    ASSERT_TRUE(wheel);
    EXPECT_TRUE(wheel->activeSelf());
}

}  // namespace
