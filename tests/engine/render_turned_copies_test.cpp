// Turned pictures made ahead on workers look exactly like the ones SDL turns as it draws: the same
// pixels in the same places, whatever the angle, size, tint, mirroring or layout, and partly off the
// window too. A draw that differs from the one asked for, or of a texture that cannot be read, is
// drawn the usual way; and a world drawn by the renderer looks the same with copies made ahead or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_quad.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/turned_copies.h"
#include "tests/engine/render_test_surface.h"

using engine::Affine2;
using engine::Color;
using engine::Rect;

namespace {

constexpr int kSide = 320;  // copies may take a quarter of its pixels: 100 kB

// A picture with see-through borders, soft edges and stripes, so that any resampling or blending
// difference shows.
SDL_Texture* Picture(SDL_Renderer* sdl, int w, int h, Uint32 format, int access) {
    std::vector<Uint32> pixels(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
            const Uint32 alpha = format == SDL_PIXELFORMAT_RGB888 ? 255u
                                 : edge < 2                       ? 0u
                                 : edge < 5                       ? 90u
                                                                  : 255u;
            const Uint32 r = (x * 255 / w) & 0xff, g = ((x / 3 + y) % 2) * 200 + 30, b = (y * 255 / h) & 0xff;
            pixels[size_t(y) * w + x] = alpha << 24 | r << 16 | g << 8 | b;
        }
    }
    SDL_Texture* texture = SDL_CreateTexture(sdl, format, access, w, h);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// A window with a pattern in it, so that what the picture leaves showing is checked as well.
std::vector<Uint32> Window(TestSurface& surface) {
    SDL_RenderFlush(surface.sdl);
    const auto* p = static_cast<const Uint32*>(surface.surface->pixels);
    return {p, p + size_t(kSide) * kSide};
}
void Backdrop(TestSurface& surface) {
    auto* p = static_cast<Uint32*>(surface.surface->pixels);
    for (int i = 0; i < kSide * kSide; ++i) p[i] = 0xff000000u | Uint32(i * 2654435761u >> 8);
}

struct Case {
    const char* what;
    float x, y, degrees, scaleX, scaleY;
    Color tint;
    bool opaque;  // in the window's own layout, drawn without blending
    bool mirrored;
};

TEST(TurnedCopies, CopiesMadeAheadDrawTheSamePixelsAsSdl) {
    const Case cases[] = {
        {"own size", 160.3f, 150.6f, 17, 1, 1, Color::White(), false, false},
        {"steep and tinted", 161, 159.5f, -33.3f, 1, 1, {1, 0.4f, 0.7f, 0.6f}, false, false},
        {"squashed, rescaled before turning", 155.8f, 162.2f, 128, 0.6f, 0.35f, Color::White(), false, false},
        {"a quarter turn and a hair", 159, 160, 90.5f, 1, 1, Color::White(), false, false},
        {"mirrored", 162.5f, 157, 211, 1, 1, {0.5f, 1, 1, 1}, false, true},
        {"partly off the top left", 6.7f, 9.2f, 44, 1, 1, Color::White(), false, false},
        {"opaque layout, tinted", 159.4f, 160.1f, 5, 1, 1, {0.8f, 0.9f, 0.5f, 1}, true, false},
        {"opaque layout, see-through", 159.4f, 160.1f, -61, 1, 1, {1, 1, 1, 0.5f}, true, false},
    };
    TestSurface surface(kSide, kSide);
    engine::TurnedCopies turned(surface.sdl, 2);
    turned.SetWaitForCopies(true);
    ASSERT_TRUE(turned.enabled());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Texture* texture =
            Picture(surface.sdl, 90, 40, c.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                    SDL_TEXTUREACCESS_STREAMING);
        // Local space y up, mapped to window pixels y down.
        const Affine2 m = Affine2{1, 0, 0, -1, 0, 0} *
                          Affine2::Trs({c.x, -c.y}, c.degrees, {c.scaleX * (c.mirrored ? -1 : 1), c.scaleY});
        const Rect local{-45, -20, 90, 40};
        engine::DrawStats stats;
        Backdrop(surface);
        engine::DrawTexturedRect(surface.sdl, texture, nullptr, m, local, c.tint, c.opaque, stats);
        const std::vector<Uint32> reference = Window(surface);

        Backdrop(surface);
        engine::RequestTurnedRect(turned, texture, m, local, c.tint, c.opaque);
        turned.StartTurning();
        engine::DrawTexturedRect(surface.sdl, texture, nullptr, m, local, c.tint, c.opaque, stats, &turned);
        const std::vector<Uint32> ahead = Window(surface);
        turned.EndFrame();
        EXPECT_EQ(stats.turnedAhead, 1);
        int differing = 0;
        for (size_t i = 0; i < ahead.size(); ++i) differing += ahead[i] != reference[i];
        EXPECT_EQ(differing, 0);
        EXPECT_NE(reference, std::vector<Uint32>(reference.size(), reference[0]));
        SDL_DestroyTexture(texture);
    }
    EXPECT_GT(turned.bytes(), 0u);
}

TEST(TurnedCopies, DrawsNotAskedForAreDrawnTheUsualWay) {
    TestSurface surface(kSide, kSide);
    engine::TurnedCopies turned(surface.sdl, 2);
    turned.SetWaitForCopies(true);
    SDL_Texture* streaming =
        Picture(surface.sdl, 60, 30, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING);
    SDL_Texture* unreadable =
        Picture(surface.sdl, 60, 30, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC);
    const Rect local{-30, -15, 60, 30};
    const Affine2 asked = Affine2{1, 0, 0, -1, 0, 0} * Affine2::Trs({80, -80}, 25, {1, 1});
    const Affine2 drawn = Affine2{1, 0, 0, -1, 0, 0} * Affine2::Trs({80, -80}, 25.5f, {1, 1});
    struct Step {
        const char* what;
        SDL_Texture* texture;
        Affine2 ask, draw;
    };
    for (const Step& step : {Step{"turned further than asked", streaming, asked, drawn},
                             Step{"a static texture", unreadable, drawn, drawn}}) {
        SCOPED_TRACE(step.what);
        engine::DrawStats stats;
        Backdrop(surface);
        engine::DrawTexturedRect(surface.sdl, step.texture, nullptr, step.draw, local, Color::White(), false,
                                 stats);
        const std::vector<Uint32> reference = Window(surface);
        Backdrop(surface);
        engine::RequestTurnedRect(turned, step.texture, step.ask, local, Color::White(), false);
        turned.StartTurning();
        engine::DrawTexturedRect(surface.sdl, step.texture, nullptr, step.draw, local, Color::White(), false,
                                 stats, &turned);
        EXPECT_EQ(Window(surface), reference);
        EXPECT_EQ(stats.turnedAhead, 0);
        turned.EndFrame();  // the copy nobody drew is let go
    }
    SDL_DestroyTexture(streaming);
    SDL_DestroyTexture(unreadable);
}

TEST(TurnedCopies, ABurstOfTurnedPicturesStaysWithinTheBudget) {
    // Forty pieces of debris at once: copies are made for as many as a quarter of the window's pixels
    // holds, the rest are turned the usual way, and the window shows the same either way.
    TestSurface surface(kSide, kSide);
    engine::TurnedCopies turned(surface.sdl, 2);
    turned.SetWaitForCopies(true);
    SDL_Texture* piece = Picture(surface.sdl, 90, 40, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING);
    const Rect local{-45, -20, 90, 40};
    std::vector<Affine2> pieces;
    for (int i = 0; i < 40; ++i)
        pieces.push_back(Affine2{1, 0, 0, -1, 0, 0} *
                         Affine2::Trs({20.0f + i * 7, -40.0f - i * 6}, 9.0f * i + 3, {1, 1}));
    engine::DrawStats stats;
    Backdrop(surface);
    for (const Affine2& m : pieces)
        engine::DrawTexturedRect(surface.sdl, piece, nullptr, m, local, Color::White(), false, stats);
    const std::vector<Uint32> reference = Window(surface);
    Backdrop(surface);
    for (const Affine2& m : pieces) engine::RequestTurnedRect(turned, piece, m, local, Color::White(), false);
    turned.StartTurning();
    for (const Affine2& m : pieces)
        engine::DrawTexturedRect(surface.sdl, piece, nullptr, m, local, Color::White(), false, stats,
                                 &turned);
    EXPECT_EQ(Window(surface), reference);
    turned.EndFrame();
    EXPECT_GT(stats.turnedAhead, 0);
    EXPECT_LT(stats.turnedAhead, 10);
    EXPECT_LE(turned.bytes(), size_t(kSide) * kSide);
    SDL_DestroyTexture(piece);
}

// One frame: `texture` drawn over `local` by each of `draws`, asked for ahead from `turned` when
// given, else turned by SDL. The window afterwards.
std::vector<Uint32> DrawFrame(TestSurface& surface, engine::TurnedCopies* turned, SDL_Texture* texture,
                              const Rect& local, const std::vector<Affine2>& draws,
                              Color tint = Color::White()) {
    engine::DrawStats stats;
    Backdrop(surface);
    if (turned) {
        for (const Affine2& m : draws) engine::RequestTurnedRect(*turned, texture, m, local, tint, false);
        turned->StartTurning();
    }
    for (const Affine2& m : draws)
        engine::DrawTexturedRect(surface.sdl, texture, nullptr, m, local, tint, false, stats, turned);
    std::vector<Uint32> window = Window(surface);
    if (turned) turned->EndFrame();
    return window;
}

Affine2 Placed(float x, float y, float degrees, float scale = 1) {
    return Affine2{1, 0, 0, -1, 0, 0} * Affine2::Trs({x, -y}, degrees, {scale, scale});
}

TEST(TurnedCopies, APictureTurnedAsBeforeIsDrawnFromTheCopyOfAnEarlierFrame) {
    // Debris at rest while the camera moves on: the same turn, elsewhere on the window, by whole and
    // by fractions of pixels, is drawn from the copy kept from the frame before, to the same pixels SDL
    // would draw there.
    TestSurface surface(kSide, kSide);
    engine::TurnedCopies turned(surface.sdl, 2);
    turned.SetWaitForCopies(true);
    SDL_Texture* piece = Picture(surface.sdl, 90, 40, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING);
    const Rect local{-45, -20, 90, 40};
    const float shifts[] = {0, -7, -23.6f, 12.25f};
    for (const float dx : shifts) {
        SCOPED_TRACE(dx);
        const std::vector<Affine2> draws{Placed(150 + dx, 120, 31), Placed(170 + dx, 220.4f, -118)};
        EXPECT_EQ(DrawFrame(surface, &turned, piece, local, draws, {1, 0.8f, 0.6f, 0.7f}),
                  DrawFrame(surface, nullptr, piece, local, draws, {1, 0.8f, 0.6f, 0.7f}));
    }
    EXPECT_EQ(turned.drawnFromCopies(), 8);
    EXPECT_EQ(turned.drawnFromKeptCopies(), 6);

    // The picture's pixels change (or another texture is made where it was): the kept copy is not
    // drawn, the new pixels are.
    std::vector<Uint32> red(90 * 40, 0xffd02020u);
    SDL_UpdateTexture(piece, nullptr, red.data(), 90 * 4);
    const std::vector<Affine2> draws{Placed(150, 120, 31), Placed(170, 220.4f, -118)};
    const std::vector<Uint32> fresh = DrawFrame(surface, &turned, piece, local, draws);
    EXPECT_EQ(fresh, DrawFrame(surface, nullptr, piece, local, draws));
    EXPECT_EQ(turned.drawnFromKeptCopies(), 6);
    SDL_DestroyTexture(piece);
}

// A dust puff: a soft round cloud, see-through at its rim.
SDL_Texture* Puff(SDL_Renderer* sdl, int side) {
    std::vector<Uint32> pixels(size_t(side) * side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const double dx = x - side * 0.45, dy = y - side * 0.55, r = std::sqrt(dx * dx + dy * dy) / side;
            const double a = std::clamp((0.42 - r) * 12, 0.0, 0.9);
            const Uint32 shade = Uint32(200 + 40 * dx / side);
            pixels[size_t(y) * side + x] = Uint32(a * 255) << 24 | shade << 16 | (shade - 20) << 8 | 150u;
        }
    }
    SDL_Texture* texture =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, side, side);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), side * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

TEST(TurnedCopies, AGrowingTurnedPuffIsTurnedOnceAndLooksAsSdlDrawsIt) {
    // A puff grows and fades at one angle, drawn from a larger picture scaled down: it is turned once
    // at its picture's size and the copy drawn scaled, frame after frame. SDL scales first and turns
    // after; the two differ by a shade of filtering, nowhere by more than a little, and cover the same
    // pixels.
    TestSurface surface(kSide, kSide);
    engine::TurnedCopies turned(surface.sdl, 2);
    turned.SetWaitForCopies(true);
    SDL_Texture* puff = Puff(surface.sdl, 110);
    const Rect local{-55, -55, 110, 110};
    long frames = 0;
    for (const float scale : {0.52f, 0.6f, 0.71f, 0.83f, 0.97f}) {
        SCOPED_TRACE(scale);
        const std::vector<Affine2> draws{Placed(161.3f, 158.6f, 23, scale)};
        const Color fade{1, 1, 1, 1.2f - scale};
        const std::vector<Uint32> ahead = DrawFrame(surface, &turned, puff, local, draws, fade);
        const std::vector<Uint32> reference = DrawFrame(surface, nullptr, puff, local, draws, fade);
        const std::vector<Uint32> empty = DrawFrame(surface, nullptr, nullptr, local, {});
        ++frames;
        int worst = 0, off = 0, covered = 0;
        for (size_t i = 0; i < ahead.size(); ++i) {
            int most = 0;
            for (int shift = 0; shift < 24; shift += 8)
                most = std::max(most,
                                std::abs(int(ahead[i] >> shift & 0xff) - int(reference[i] >> shift & 0xff)));
            worst = std::max(worst, most);
            off += most > 6;
            covered += reference[i] != empty[i];
        }
        EXPECT_LE(worst, 24);         // at the rim, by a fraction of a pixel
        EXPECT_LT(off * 8, covered);  // of the pixels the puff covers, few differ by more than a shade
        EXPECT_GT(covered, 1500);
    }
    EXPECT_EQ(turned.drawnFromCopies(), frames);
    EXPECT_EQ(turned.drawnFromKeptCopies(), frames - 1);
    SDL_DestroyTexture(puff);
}

// The second frame of a world with a turned, tinted chassis and a spinning wheel, as the renderer
// draws it, with copies made ahead or not.
std::vector<Uint32> DrawRover(bool ahead, long& turnedAhead) {
    if (!ahead) setenv("VR_TURNED_AHEAD", "0", 1);
    TestSurface surface(kSide, kSide);
    engine::Renderer renderer(surface.sdl);
    unsetenv("VR_TURNED_AHEAD");
    renderer.turned().SetWaitForCopies(true);
    engine::World world;
    world.Scenes().CreateEmptyScene("turned");
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 8;  // 20 pixels per unit
    camera->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
    auto add = [](const char* name, const char* picture, engine::Vec3 at, float degrees, engine::Vec2 size) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform().SetPosition(at);
        o->transform().SetRotation(degrees);
        auto* sprite = o->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = picture;
        sprite->size = size;
        return sprite;
    };
    add("Chassis", "art/rover/scout_chassis.svg", {0.3f, 0.4f, 0}, 14, {5, 2.3f})->color = {0.9f, 1, 0.8f, 1};
    add("Wheel", "art/rover/wheel_basic.svg", {-1.2f, -1.1f, 0}, -73, {1.6f, 1.6f});
    for (int frame = 0; frame < 2; ++frame) {
        world.Step(1.0f / 60.0f);
        renderer.Draw(world);
    }
    turnedAhead = renderer.stats().lastFrame.turnedAhead;
    return Window(surface);
}

TEST(TurnedCopies, AWorldLooksTheSameWithCopiesMadeAhead) {
    long ahead = 0, usual = 0;
    const std::vector<Uint32> withCopies = DrawRover(true, ahead), without = DrawRover(false, usual);
    EXPECT_EQ(ahead, 2);
    EXPECT_EQ(usual, 0);
    EXPECT_EQ(withCopies, without);
}

}  // namespace
