// World positions of a chain of objects, asked for again and again while they move: the answer
// follows a parent that moves, an object that changes parent, and the in-between poses drawing
// borrows (and gives back) between physics steps.
#include <gtest/gtest.h>

#include "engine/core/pose_interpolation.h"
#include "engine/core/world.h"

namespace {

engine::Vec2 WorldOf(const engine::GameObject* o) {
    return o->transform().TransformPoint({0, 0});
}

TEST(TransformChain, KeptWorldMatricesFollowEveryMove) {
    engine::World world;
    world.Scenes().CreateEmptyScene("chain");
    engine::GameObject* rover = world.CreateObject("Rover");
    engine::GameObject* arm = world.CreateObject("Arm");
    engine::GameObject* lamp = world.CreateObject("Lamp");
    engine::GameObject* other = world.CreateObject("Other");
    arm->SetParent(rover, false);
    lamp->SetParent(arm, false);
    arm->transform().SetLocalPosition({1, 0, 0});
    lamp->transform().SetLocalPosition({0, 2, 0});
    other->transform().SetPosition(engine::Vec3{100, 0, 0});

    EXPECT_EQ(WorldOf(lamp), (engine::Vec2{1, 2}));
    rover->transform().SetPosition(engine::Vec3{10, 0, 0});
    EXPECT_EQ(WorldOf(lamp), (engine::Vec2{11, 2})) << "the grandparent moved";
    rover->transform().SetWorldPose({10, 0}, 90);
    EXPECT_NEAR(WorldOf(lamp).x, 8, 1e-5f) << "the grandparent turned";
    EXPECT_NEAR(WorldOf(lamp).y, 1, 1e-5f);
    EXPECT_NEAR(lamp->transform().InverseTransformPoint({8, 1}).x, 0, 1e-5f);

    arm->SetParent(other, false);
    EXPECT_EQ(WorldOf(lamp), (engine::Vec2{101, 2})) << "the arm went to another parent";

    // Drawing borrows an in-between pose of the tracked parent and gives it back.
    auto& poses = engine::PoseInterpolation::Of(world);
    poses.Track(other->transform());
    world.Step(0.02f);  // one physics step
    { engine::PoseInterpolation::DrawPoses drawing(world); }
    other->transform().SetPosition(engine::Vec3{200, 0, 0});
    world.Step(0.03f);  // one more, and half of the next: drawn halfway between the two
    const engine::Vec2 exact = WorldOf(lamp);
    EXPECT_EQ(exact, (engine::Vec2{201, 2}));
    {
        engine::PoseInterpolation::DrawPoses drawing(world);
        EXPECT_LT(WorldOf(lamp).x, 201) << "the drawn lamp is not between the steps' poses";
        EXPECT_GT(WorldOf(lamp).x, 101);
    }
    EXPECT_EQ(WorldOf(lamp), exact) << "the borrowed pose was kept after drawing";
    poses.Untrack(other->transform());
}

}  // namespace
