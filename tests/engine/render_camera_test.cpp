// The orthographic camera's mapping between the world and window pixels, the choice of the main
// camera, and the world box a sprite covers.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

using engine::Camera;
using engine::GameObject;
using engine::Vec2;

namespace {

// A 1280 x 720 window looking at (10, 5), so that point lands on the window's centre, pixel (640,
// 360).
class CameraMapping : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        world.Scenes().CreateEmptyScene("camera");
        GameObject* o = GameObject::Create("Main Camera");
        o->SetTag("MainCamera");
        o->transform().SetPosition(engine::Vec3{10, 5, -10});
        camera = o->AddComponent<Camera>();
        camera->orthographicSize = 5;  // 72 pixels per unit on a 720-pixel window
    }
    engine::World world;
    Camera* camera = nullptr;
};

TEST_F(CameraMapping, WorldPointsLandWhereTheViewSaysAndComeBack) {
    // Window y runs down while world y runs up. From the centre, (11, 6) is one unit right and one
    // up: 640 + 72 = 712 and 360 - 72 = 288. (0, 5) is ten units left, 640 - 720 = -80, so points
    // outside the window are mapped too and not clamped.
    struct Case {
        Vec2 world, screen;
    } cases[] = {{{10, 5}, {640, 360}},
                 {{10, 10}, {640, 0}},
                 {{10, 0}, {640, 720}},
                 {{0, 5}, {-80, 360}},
                 {{11, 6}, {712, 288}}};
    for (auto& c : cases) {
        Vec2 s = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        Vec2 back = camera->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    }
    // A turned camera still maps both ways consistently, and the view box widens to hold its corners.
    camera->transform().SetRotation(30);
    // Off the camera's centre on both axes, because the centre itself would come back right even
    // with the rotation ignored.
    Vec2 p{12.5f, 3.25f};
    Vec2 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
    // Upright again before the box is measured; at 30 degrees a box around the corners would be
    // about 20.4 units wide instead of 1280 / 72, about 17.8.
    camera->transform().SetRotation(0);
    engine::Bounds view = camera->ViewBounds();
    EXPECT_NEAR(view.size.x, 1280.0f / 72.0f, 1e-3f);
    EXPECT_NEAR(view.size.y, 10.0f, 1e-3f);
}

TEST_F(CameraMapping, MainIsTheTaggedCameraElseTheFirst) {
    GameObject* other = GameObject::Create("Other");
    Camera* second = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    // An inactive camera is passed over even though it carries the tag, so the untagged one takes
    // its place.
    camera->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    camera->gameObject().SetActive(true);
    // Now neither camera has the tag, and the one made first wins.
    camera->gameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::main(), camera) << "no tag: the first camera";
}

TEST_F(CameraMapping, SpriteBoundsFollowPictureSizeScaleAndTurn) {
    GameObject* o = GameObject::Create("Wheel");
    auto* sprite = o->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "art/rover/wheel_basic.svg";  // 128 x 128 pixels
    o->transform().SetPosition(engine::Vec3{2, 1, 0});
    engine::Bounds b = sprite->bounds();
    // No size is set, so the picture's own 128 pixels count at 100 per unit: 1.28.
    EXPECT_NEAR(b.size.x, 1.28f, 1e-4f);
    EXPECT_NEAR(b.center.x, 2, 1e-4f);

    // 128 / 64 gives 2 units, and the x scale of 3 makes that 6 wide while the height stays 2.
    // With the pivot at (0, 0) the object's position becomes the left edge, hence min x = 2.
    sprite->pixelsPerUnit = 64;
    sprite->pivot = {0, 0};
    o->transform().SetLocalScale({3, 1, 1});
    b = sprite->bounds();
    EXPECT_NEAR(b.size.x, 6, 1e-4f);
    EXPECT_NEAR(b.size.y, 2, 1e-4f);
    EXPECT_NEAR(b.min().x, 2, 1e-4f);

    // An explicit size replaces the one worked out from pixels, so pixelsPerUnit no longer
    // matters. The quarter turn swaps the sides: 4 x 2 becomes a 2 x 4 box.
    sprite->size = {4, 2};
    o->transform().SetLocalScale({1, 1, 1});
    o->transform().SetRotation(90);
    b = sprite->bounds();
    EXPECT_NEAR(b.size.x, 2, 1e-4f);
    EXPECT_NEAR(b.size.y, 4, 1e-4f);
}

}  // namespace
