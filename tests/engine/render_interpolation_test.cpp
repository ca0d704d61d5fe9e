// Smooth drawing: physics steps at 50 Hz, the display draws at 60 Hz (or 144), and what moves with the
// steps is drawn between its last two stepped poses, so it advances evenly every frame; drawing never
// changes what the simulation computes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/interpolated_transform.h"
#include "engine/core/pose_interpolation.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render_test_surface.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Keeps the camera on its target every frame, as a level camera rides along with the rover.
class CameraRider : public engine::Component {
    VR_COMPONENT(CameraRider)
public:
    GameObject* target = nullptr;
    void Update() override {
        Vec3 p = target->transform().position();
        transform().SetPosition(Vec3{p.x, p.y, -10});
    }
};
VR_REGISTER_COMPONENT(CameraRider);

constexpr float kSpeed = 6.0f;  // world units per second: 10 pixels a frame at 60 Hz

// Moves its object with the physics steps and wraps it back by one unit past x = 0.5.
class TileScroller : public engine::Component {
    VR_COMPONENT(TileScroller)
public:
    void FixedUpdate() override {
        Vec3 p = transform().position();
        p.x += kSpeed * engine::Time::fixedDeltaTime();
        if (p.x > 0.5f) {
            p.x -= 1.0f;
            transform().SetPosition(p);
            engine::PoseInterpolation::Of(gameObject().world()).Carry(transform(), {-1.0f, 0});
            return;
        }
        transform().SetPosition(p);
    }
};
VR_REGISTER_COMPONENT(TileScroller);

class SmoothDrawing : public ::testing::Test {
protected:
    SmoothDrawing() : surface(400, 200), renderer(surface.sdl) {
        world.Scenes().CreateEmptyScene("smooth");
        world.System<engine::PhysicsWorld>().SetGravity({0, 0});
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 1;  // 100 pixels per unit
        camera->backgroundColor = engine::Color::Black();
    }
    GameObject* Square(const std::string& name, Vec2 at) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        auto* s = o->AddComponent<engine::SpriteRenderer>();
        s->sprite = "art/rover/wheel_basic.svg";
        s->size = {0.4f, 0.4f};
        return o;
    }
    engine::Rigidbody2D* MovingBody() {
        GameObject* o = Square("Mover", {-1.5f, 0});
        auto* body = o->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0);
        body->SetLinearDamping(0);
        body->SetVelocity({kSpeed, 0});
        return body;
    }
    // Centre of what is drawn in the middle band, in pixels along x.
    double DrawnX() {
        double sum = 0;
        long n = 0;
        for (int y = 60; y < 140; ++y) {
            for (int x = 0; x < 400; ++x) {
                SDL_Color c = surface.Pixel(x, y);
                int w = c.r + c.g + c.b;
                sum += double(x) * w;
                n += w;
            }
        }
        return n > 0 ? sum / double(n) : -1;
    }
    // Steps and draws `frames` frames of `dt`, noting where the thing is drawn each time.
    std::vector<double> Run(int frames, float dt) {
        std::vector<double> xs;
        for (int i = 0; i < frames; ++i) {
            world.Step(dt);
            renderer.Draw(world);
            xs.push_back(DrawnX());
        }
        return xs;
    }
    TestSurface surface;
    engine::World world;
    engine::Renderer renderer;
    engine::Camera* camera = nullptr;
};

// Frame to frame movement in pixels.
std::vector<double> Strides(const std::vector<double>& xs) {
    std::vector<double> d;
    for (size_t i = 1; i < xs.size(); ++i) d.push_back(xs[i] - xs[i - 1]);
    return d;
}

TEST_F(SmoothDrawing, BodyAtConstantSpeedIsDrawnEvenlyAtAnyDisplayRate) {
    struct Case {
        float hz;
        const char* what;
    };
    for (Case c :
         {Case{60, "60 Hz: one frame in six has no step"}, Case{144, "144 Hz: most frames have no step"},
          Case{30, "30 Hz: frames of one and two steps"}}) {
        SCOPED_TRACE(c.what);
        engine::Rigidbody2D* body = MovingBody();
        Run(3, 1.0f / c.hz);  // under way
        // Drawn straight from the steps, a stride would be 0 or a whole step (12 pixels) or two; drawn
        // in between, it is the frame's travel, give or take the pixel the picture snaps to.
        const double stride = kSpeed * 100.0 / c.hz;
        for (double d : Strides(Run(int(c.hz / 4), 1.0f / c.hz))) EXPECT_NEAR(d, stride, 1.0);
        world.Destroy(&body->gameObject());
        world.Step(0);
    }
}

TEST_F(SmoothDrawing, CameraRidingABodyScrollsTheWorldEvenly) {
    engine::Rigidbody2D* body = MovingBody();
    camera->gameObject().AddComponent<CameraRider>()->target = &body->gameObject();
    camera->gameObject().AddComponent<engine::InterpolatedTransform>();
    body->gameObject().GetComponent<engine::SpriteRenderer>()->color = engine::Color::Black();
    Square("Post", {0.5f, 0});  // scenery: drawn moving left as the camera moves right
    Run(3, 1.0f / 60);
    std::vector<double> xs = Run(20, 1.0f / 60);
    for (double d : Strides(xs)) EXPECT_NEAR(d, -10.0, 0.6);
}

TEST_F(SmoothDrawing, DrawingLeavesTheSimulationBitForBitAlone) {
    engine::Rigidbody2D* drawn = MovingBody();
    drawn->SetAngularVelocity(90);
    Run(37, 1.0f / 60);
    Vec2 drawnAt = drawn->position();
    Vec3 drawnTransform = drawn->transform().position();
    float drawnAngle = drawn->rotation();

    engine::World quiet;  // the same motion, never drawn
    quiet.Scenes().CreateEmptyScene("quiet");
    quiet.System<engine::PhysicsWorld>().SetGravity({0, 0});
    GameObject* o = GameObject::Create("Mover");
    o->transform().SetPosition(Vec2{-1.5f, 0});
    auto* body = o->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0);
    body->SetLinearDamping(0);
    body->SetVelocity({kSpeed, 0});
    body->SetAngularVelocity(90);
    for (int i = 0; i < 37; ++i) quiet.Step(1.0f / 60);
    EXPECT_EQ(body->position(), drawnAt);
    EXPECT_EQ(body->rotation(), drawnAngle);
    EXPECT_EQ(o->transform().position(), drawnTransform)
        << "the transform holds the stepped pose after drawing";
    world.MakeCurrent();
}

TEST_F(SmoothDrawing, TeleportsAreNotBlendedAndCarriedLayersKeepBlending) {
    engine::Rigidbody2D* body = MovingBody();
    Run(5, 1.0f / 60);
    body->SetPosition({1.0f, 0});
    double teleported = Run(1, 1.0f / 60)[0];
    // Drawn at the new place (at most one frame of travel past it), never part-way back.
    EXPECT_NEAR(teleported, 300.0 + 10.0, 12.0);

    // A layer moved along with the steps and put back by a whole tile when it passes the middle, like a
    // repeating background picture: carried, it keeps moving 10 pixels a frame, the wrap included.
    world.Destroy(&body->gameObject());
    GameObject* layer = Square("Layer", {-0.5f, 0});
    layer->AddComponent<engine::InterpolatedTransform>();
    layer->AddComponent<TileScroller>();
    Run(3, 1.0f / 60);
    int wraps = 0;
    for (double d : Strides(Run(30, 1.0f / 60))) {
        if (d < 0) {
            ++wraps;
            EXPECT_NEAR(d, 10.0 - 100.0, 0.6);
        } else {
            EXPECT_NEAR(d, 10.0, 0.6);
        }
    }
    EXPECT_GE(wraps, 1);
}

}  // namespace
