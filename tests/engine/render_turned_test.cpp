// A sprite turned by a hair (a rover's chassis on a nearly flat road) must come out where and as
// sharp as the upright one, mirrored and tinted too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_cache.h"
#include "tests/engine/render_test_surface.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr int kSide = 200;

std::vector<Uint32> ReadWindow(SDL_Renderer* sdl) {
    std::vector<Uint32> pixels(size_t(kSide) * kSide);
    const SDL_Rect whole{0, 0, kSide, kSide};
    SDL_RenderReadPixels(sdl, &whole, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kSide * 4);
    return pixels;
}

// How much of the picture shows, and where its middle is: the sum and centroid of the pixels'
// brightness over a black window.
struct Ink {
    double total = 0, x = 0, y = 0;
};
Ink InkOf(const std::vector<Uint32>& pixels) {
    Ink ink;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Uint32 p = pixels[size_t(y * kSide + x)];
            const double v = ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff);
            ink.total += v;
            ink.x += v * (x + 0.5);
            ink.y += v * (y + 0.5);
        }
    }
    if (ink.total > 0) ink.x /= ink.total, ink.y /= ink.total;
    return ink;
}

struct Case {
    const char* what;
    Vec3 at;
    float degrees;
    bool flipX;
    engine::Color tint;
};

// The window after drawing the chassis as `c` says, as in play.
std::vector<Uint32> DrawChassis(const Case& c) {
    TestSurface surface(kSide, kSide);
    engine::Renderer renderer(surface.sdl);
    engine::World world;
    world.Scenes().CreateEmptyScene("turned");
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;  // 20 pixels per unit
    camera->backgroundColor = engine::Color::Black();
    GameObject* o = GameObject::Create("Chassis");
    o->transform().SetPosition(c.at);
    o->transform().SetRotation(c.degrees);
    auto* sprite = o->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "art/rover/scout_chassis.svg";
    sprite->size = {6, 2.8f};  // 120 x 56 pixels, its own proportions
    sprite->flipX = c.flipX;
    sprite->color = c.tint;
    world.Step(1.0f / 60.0f);
    renderer.Draw(world);
    return ReadWindow(surface.sdl);
}

TEST(TurnedSprite, BarelyTurnedLandsExactlyWhereTheUpright) {
    // The upright picture is copied pixel for pixel at its own size; turned by a fiftieth of a degree
    // it must come out where it was, as sharp.
    for (const Case& c : {Case{"upright", {0.3f, -0.2f, 0}, 0.02f, false, engine::Color::White()},
                          Case{"mirrored", {-0.45f, 0.1f, 0}, -0.02f, true, {0.35f, 0.85f, 0.9f, 1}}}) {
        SCOPED_TRACE(c.what);
        Case upright = c;
        upright.degrees = 0;
        const std::vector<Uint32> turned = DrawChassis(c), reference = DrawChassis(upright);
        const Ink a = InkOf(turned), b = InkOf(reference);
        ASSERT_GT(b.total, 0);
        EXPECT_NEAR(a.total / b.total, 1.0, 0.01);
        EXPECT_NEAR(a.x, b.x, 0.1);
        EXPECT_NEAR(a.y, b.y, 0.1);
        int differing = 0, lit = 0;
        for (size_t i = 0; i < turned.size(); ++i) {
            if ((reference[i] & 0xffffff) == 0) continue;
            ++lit;
            for (int shift = 0; shift < 24; shift += 8)
                differing +=
                    std::abs(int((turned[i] >> shift) & 0xff) - int((reference[i] >> shift) & 0xff)) > 8;
        }
        EXPECT_LT(differing, lit / 50) << differing << " of " << lit;
    }
}

}  // namespace
