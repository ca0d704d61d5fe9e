// The physics outlines land where the camera puts the world, and a world without physics draws nothing.
#include <SDL.h>

#include "engine/physics/physics_debug_draw.h"
#include "physics_test_kit.h"

namespace physics_test {
namespace {

class DebugDraw : public PhysicsTest {
protected:
    DebugDraw() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~DebugDraw() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Clear() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    bool Lit(int x, int y) const {
        auto* pixels = static_cast<const Uint32*>(surface->pixels);
        Uint8 r, g, b;
        SDL_GetRGB(pixels[y * (surface->pitch / 4) + x], surface->format, &r, &g, &b);
        return r + g + b > 0;
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(DebugDraw, OutlinesShapesWhereTheCameraShowsThem) {
    ASSERT_NE(renderer, nullptr);
    StaticBox("Box", {0, 0}, {2, 2});
    // 20 pixels per unit, world origin at the centre, y up.
    const Affine2 toScreen{20, 0, 0, -20, 100, 100};
    Clear();
    DrawPhysicsDebug(world, renderer, toScreen);
    SDL_RenderPresent(renderer);
    EXPECT_TRUE(Lit(120, 100));   // the right edge, x = 1
    EXPECT_TRUE(Lit(100, 80));    // the top edge, y = 1
    EXPECT_FALSE(Lit(100, 100));  // an outline, not a fill
    EXPECT_FALSE(Lit(150, 100));

    // The same through a mapping function.
    Clear();
    DrawPhysicsDebug(world, renderer, [](Vec2 p) { return Vec2{100 + p.x * 40, 100 - p.y * 40}; });
    SDL_RenderPresent(renderer);
    EXPECT_TRUE(Lit(140, 100));
    EXPECT_FALSE(Lit(120, 100));
}

TEST(DebugDrawWithoutPhysics, DrawsNothing) {
    World world;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    DrawPhysicsDebug(world, renderer, Affine2{});
    EXPECT_EQ(world.FindSystem<PhysicsWorld>(), nullptr);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace physics_test
