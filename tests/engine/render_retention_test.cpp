// Pictures are let go with the scenes that drew them: when a scene replaces another, the rasters only
// the old one drew are dropped, the ones the new one shares stay, and a dropped picture that comes back
// with a later scene is rasterised again and drawn as before, not left blank.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "tests/engine/render_test_surface.h"

namespace {

class Retention : public ::testing::Test {
protected:
    Retention() : surface(200, 200), renderer(surface.sdl) {}
    // Loads `scene` in place of the loaded ones and draws until its prefetched pictures are in.
    void Show(const char* scene) {
        world.Scenes().LoadSceneNow(scene);
        Draw();
        renderer.textures().FinishPrefetches();
        Draw();
    }
    void Draw() {
        world.Step(1.0f / 60.0f);
        renderer.Draw(world);
    }
    TestSurface surface;
    engine::World world;
    engine::Renderer renderer;
};

// Points inside the crate (top left), the wheel's hub (top right) and the blue backdrop (bottom).
constexpr int kCrate[2] = {50, 50}, kWheel[2] = {150, 50}, kBackdrop[2] = {100, 150};

bool Lit(const TestSurface& s, const int (&at)[2]) {
    const SDL_Color c = s.Pixel(at[0], at[1]);
    return c.r + c.g + c.b > 60;
}

TEST_F(Retention, ASceneThatGoesTakesItsPicturesAlongAndTheyComeBackWithIt) {
    engine::TextureCache& textures = renderer.textures();
    Show("render_menu");
    ASSERT_TRUE(Lit(surface, kCrate));
    ASSERT_TRUE(Lit(surface, kWheel));
    const SDL_Color blue = surface.Pixel(kBackdrop[0], kBackdrop[1]);
    ASSERT_GT(blue.b, 200);
    const long menuBytes = textures.rasterBytes();
    const long rasterised = textures.rasterizations();

    Show("render_level");
    EXPECT_LT(textures.rasterBytes(), menuBytes) << "the crate's raster went with the menu";
    EXPECT_EQ(textures.rasterizations(), rasterised) << "the wheel both scenes draw was kept";
    EXPECT_TRUE(Lit(surface, kWheel));
    EXPECT_FALSE(Lit(surface, kCrate));

    Show("render_menu");
    EXPECT_GT(textures.rasterizations(), rasterised) << "the crate was rasterised again";
    EXPECT_TRUE(Lit(surface, kCrate)) << "and drawn, not left blank";
    EXPECT_TRUE(Lit(surface, kWheel));
    // The plain square kept its one small raster through the level, so it is filled in its colour
    // again rather than rasterised as a large picture.
    const SDL_Color again = surface.Pixel(kBackdrop[0], kBackdrop[1]);
    EXPECT_EQ(again.b, blue.b);
    EXPECT_EQ(textures.rasterBytes(), menuBytes);
    const engine::TextureRaster* square =
        textures.Get("art/ui/white.svg", 160, 80, engine::FilterMode::Bilinear, false, true);
    ASSERT_NE(square, nullptr);
    EXPECT_TRUE(square->uniform);
    EXPECT_LE(square->width, 16);
}

}  // namespace
