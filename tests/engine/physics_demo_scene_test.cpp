// The physics demo scene, run headless: a box-and-wheels car drives itself over a terrain chunk under
// its wheel motors. Prints the car's x once a second (run with --gtest_filter=PhysicsDemo.*).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/core/world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/wheel_joint_2d.h"
#include "engine/terrain/terrain_builder.h"

namespace {

TEST(PhysicsDemo, CarDrivesRightOverTheTerrain) {
    engine::World world;
    world.Scenes().LoadSceneNow("PhysicsDemo");
    engine::GameObject* car = world.FindObject("DemoCar");
    ASSERT_NE(car, nullptr);
    ASSERT_NE(world.FindObject("TerrainChunk")->GetComponent<engine::TerrainBuilder>(), nullptr);
    float lastX = car->transform().position().x;
    const float startX = lastX;
    for (int second = 1; second <= 6; ++second) {
        for (int frame = 0; frame < 60; ++frame) world.Step(1.0f / 60.0f);
        const float x = car->transform().position().x;
        std::printf("PhysicsDemo t=%ds car x=%.2f y=%.2f\n", second, x, car->transform().position().y);
        if (second > 1) {
            EXPECT_GT(x, lastX + 1.0f) << "the car should keep driving right";
        }
        lastX = x;
    }
    EXPECT_GT(lastX, startX + 15);
    // Still on its wheels.
    EXPECT_LT(std::abs(engine::NormalizeAngle(car->transform().rotation())), 60.0f);
}

}  // namespace
