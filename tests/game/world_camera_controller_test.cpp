// The level camera: the wide-tablet choice, the rigid placement that scrolls the background before the
// camera moves and feeds the terrain after, and the tablet's scaled background and deeper fill.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/terrain/terrain_builder.h"
#include "game/world/camera_controller.h"
#include "game/world/parallax_layer.h"
#include "game/world/terrain_controller.h"

namespace {

// A background that writes down what it was told and where the camera stood at that moment.
class RecordingBackground : public engine::Component, public IParallaxLayer {
    VR_COMPONENT(RecordingBackground)
public:
    // Pairs the arguments of one call with the live camera's x at that moment; comparing cameraX
    // with cameraXAtCall shows whether the camera had already moved.
    struct Call {
        float cameraX, deltaX, yValue, cameraXAtCall;
    };
    void SetParallaxPosition(float cameraX, float deltaX, float yValue) override {
        // Reads the camera through the static MainCamera, so a CameraController has to be
        // registered before anything calls this.
        calls.push_back({cameraX, deltaX, yValue, CameraController::MainCamera->transform().position().x});
    }
    void SetScale(float scale) override { scales.push_back(scale); }
    std::vector<Call> calls;
    std::vector<float> scales;
};

class CameraControllerTest : public ::testing::Test {
protected:
    void SetUp() override { world.Scenes().CreateEmptyScene("camera"); }
    // The screen size is static and outlives the fixture's world, so without this reset a tablet
    // size would leak into whichever test runs next.
    void TearDown() override { engine::Screen::SetSize(1280, 720); }

    // The designer's values: offset (3, 2) and size 5 on wide screens, (1, 4) and size 8 on tablets.
    CameraController* MakeCamera(int width, int height) {
        // The size comes first because the controller picks its wide or tablet values from the
        // screen when it is set up.
        engine::Screen::SetSize(width, height);
        engine::GameObject* o = engine::GameObject::Create("Main Camera");
        // Kept inactive until the fields are loaded: activation at the end runs the set-up, and
        // the tests read the chosen size and offset right afterwards, without a world step.
        o->SetActive(false);
        o->transform().SetPosition(engine::Vec3{0, 0, -10});
        camera = o->AddComponent<engine::Camera>();
        auto* controller = o->AddComponent<CameraController>();
        nlohmann::json fields = {{"_defaultDelta", {3, 2}},
                                 {"_defaultCameraSize", 5},
                                 {"_ipadDelta", {1, 4}},
                                 {"_ipadCameraSize", 8},
                                 {"_ipadSkirt", -30}};
        engine::LoadContext context;
        engine::FieldVisitor v(fields, context);
        controller->Fields(v);
        o->SetActive(true);
        return controller;
    }

    TerrainController* MakeTerrain() {
        engine::GameObject* o = engine::GameObject::Create("Terrain");
        auto* terrain = o->AddComponent<TerrainController>();
        engine::GameObject* chunk = engine::GameObject::Create("Chunk");
        terrain->Chunks.push_back(chunk->AddComponent<engine::TerrainBuilder>());
        engine::GameObject* bound = engine::GameObject::Create("Bound");
        // Starts far behind, so a bound found 25 units behind the camera can only have been put
        // there by the terrain being fed.
        bound->transform().SetPosition(engine::Vec3{-100, 0, 0});
        terrain->Bound = bound;
        return terrain;
    }

    engine::World world;
    engine::Camera* camera = nullptr;
};

// The limit is an aspect ratio of 1.6, itself counted as wide: 1600/1000 is exactly 1.6,
// 15999/10000 is 1.5999 and already a tablet, 1024/768 is about 1.33.
TEST_F(CameraControllerTest, SixteenByTenIsStillWide) {
    engine::Screen::SetSize(1600, 1000);
    EXPECT_FALSE(CameraController::IsIPad());
    engine::Screen::SetSize(15999, 10000);
    EXPECT_TRUE(CameraController::IsIPad());
    engine::Screen::SetSize(1024, 768);
    EXPECT_TRUE(CameraController::IsIPad());
}

TEST_F(CameraControllerTest, WideScreenRegistersAndUsesTheDefaultValues) {
    // Capturing has to start before MakeCamera, since the message is logged while the controller
    // is activated.
    engine::LogCapture log;
    CameraController* controller = MakeCamera(1600, 1000);
    EXPECT_EQ(CameraController::MainCamera.Get(), controller);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
    EXPECT_EQ(controller->Delta(), (engine::Vec2{3, 2}));
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().front().text, "Init camera!!");

    auto* background = engine::GameObject::Create("Bg")->AddComponent<RecordingBackground>();
    TerrainController* terrain = MakeTerrain();
    controller->SetBackground(background);
    controller->SetTerrain(terrain);
    // On a wide screen SetScale is not called at all, not even with 1.
    EXPECT_TRUE(background->scales.empty());
    EXPECT_FLOAT_EQ(terrain->Chunks[0]->fillBottom(), -5);  // untouched
}

TEST_F(CameraControllerTest, TabletScalesTheBackgroundAndDeepensTheFill) {
    CameraController* controller = MakeCamera(15999, 10000);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8);
    EXPECT_EQ(controller->Delta(), (engine::Vec2{1, 4}));
    auto* background = engine::GameObject::Create("Bg")->AddComponent<RecordingBackground>();
    TerrainController* terrain = MakeTerrain();
    controller->SetBackground(background);
    controller->SetTerrain(terrain);
    // One call, with the tablet camera size over the default one, 8 / 5 = 1.6, so the background
    // grows as much as the view does.
    EXPECT_EQ(background->scales, (std::vector<float>{8.0f / 5.0f}));
    EXPECT_FLOAT_EQ(terrain->Chunks[0]->fillBottom(), -30);
}

// Each call puts the camera at the given point plus the offset (3, 2) at once, with no smoothing
// and no world step: (10, 1) gives (13, 3), then (10.5, 1.2) gives (13.5, 3.2). The third value
// changes from 0.5 to 0 without affecting any expected position.
TEST_F(CameraControllerTest, SetSettingsPlacesTheCameraRigidly) {
    CameraController* controller = MakeCamera(1280, 720);
    auto* background = engine::GameObject::Create("Bg")->AddComponent<RecordingBackground>();
    TerrainController* terrain = MakeTerrain();
    controller->SetBackground(background);
    controller->SetTerrain(terrain);

    controller->SetSettings({10, 1, 0.5f});
    controller->SetSettings({10.5f, 1.2f, 0});
    ASSERT_EQ(background->calls.size(), 2u);
    // The background hears the move before the camera makes it.
    EXPECT_FLOAT_EQ(background->calls[0].cameraX, 13);
    // The delta is the new x minus the camera's current x: 13 - 0 on the first call, 13.5 - 13 =
    // 0.5 on the second.
    EXPECT_FLOAT_EQ(background->calls[0].deltaX, 13);
    EXPECT_FLOAT_EQ(background->calls[0].yValue, 3);
    EXPECT_FLOAT_EQ(background->calls[0].cameraXAtCall, 0);
    EXPECT_FLOAT_EQ(background->calls[1].deltaX, 0.5f);
    EXPECT_FLOAT_EQ(background->calls[1].cameraXAtCall, 13);
    engine::Vec3 p = controller->transform().position();
    EXPECT_FLOAT_EQ(p.x, 13.5f);
    EXPECT_FLOAT_EQ(p.y, 3.2f);
    EXPECT_FLOAT_EQ(p.z, -10);  // the z it was created with
    // The terrain is fed the camera's new position.
    EXPECT_FLOAT_EQ(terrain->Bound->transform().position().x, 13.5f - 25);
}

TEST_F(CameraControllerTest, FollowThePositionMovesAtMostItsSpeed) {
    CameraController* controller = MakeCamera(1280, 720);
    controller->FollowSpeed = 4;
    world.Step(0.25f);  // a frame of 0.25 s: at most 1 unit
    // The target is 5 units away and the step is 4 * 0.25 = 1 unit, a fifth of the way: (0.6,
    // 0.8). The offset is not added here, and the target's z of 99 is ignored.
    controller->FollowThePosition({3, 4, 99});
    engine::Vec3 p = controller->transform().position();
    EXPECT_NEAR(p.x, 0.6f, 1e-5);
    EXPECT_NEAR(p.y, 0.8f, 1e-5);
    // Only about 0.14 units remain, less than the 1 unit allowed, so the camera lands exactly on
    // the target instead of overshooting. No world step is needed in between, as the last frame's
    // duration still applies.
    controller->FollowThePosition({0.7f, 0.9f, 0});
    p = controller->transform().position();
    EXPECT_FLOAT_EQ(p.x, 0.7f);
    EXPECT_FLOAT_EQ(p.y, 0.9f);
    EXPECT_FLOAT_EQ(p.z, -10);
}

}  // namespace

VR_REGISTER_COMPONENT(RecordingBackground);
