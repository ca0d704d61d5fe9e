// A large see-through rectangle (a window's dimming, the tutorial's dark bands) drawn into a window as
// the game does: blended from copies of a square of its colour, it darkens exactly the pixels a fill
// of it darkens, to within two steps of a colour channel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/render/draw_quad.h"
#include "engine/render/swatch_cache.h"

namespace {

constexpr int kWidth = 400, kHeight = 300;

class Dimming : public ::testing::Test {
protected:
    // Drawn into memory in the layout of the desktop's and the offscreen driver's windows, as the
    // software renderer draws into a window's framebuffer: no display needed.
    Dimming() {
        target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
        sdl = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
        // A background of many colours.
        std::vector<Uint32> pixels(size_t(kWidth) * kHeight);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xff000000u | Uint32(i * 2654435761u >> 8);
        background =
            sdl ? SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight)
                : nullptr;
        if (background) SDL_UpdateTexture(background, nullptr, pixels.data(), kWidth * 4);
    }
    ~Dimming() override {
        if (background) SDL_DestroyTexture(background);
        if (sdl) SDL_DestroyRenderer(sdl);
        if (target) SDL_FreeSurface(target);
    }
    // The background with `rect` (window pixels, y down) in `color` over it.
    std::vector<Uint32> Dim(const engine::Rect& rect, engine::Color color, engine::SwatchCache* swatches) {
        SDL_SetTextureBlendMode(background, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(sdl, background, nullptr, nullptr);
        engine::DrawStats stats;
        const engine::Affine2 windowPixels{1, 0, 0, -1, 0, 0};  // y up to y down
        engine::DrawSolidRect(sdl, windowPixels, {rect.x, -rect.y - rect.height, rect.width, rect.height},
                              color, stats, swatches);
        std::vector<Uint32> out(size_t(kWidth) * kHeight);
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), kWidth * 4);
        return out;
    }
    SDL_Surface* target = nullptr;
    SDL_Renderer* sdl = nullptr;
    SDL_Texture* background = nullptr;
};

TEST_F(Dimming, ABlendedSwatchDarkensThePixelsAFillWould) {
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    engine::SwatchCache swatches(sdl, target->format->format);
    struct Case {
        engine::Rect rect;
        engine::Color color;
    };
    for (const Case& c : {Case{{0, 0, kWidth, kHeight}, {0.01f, 0.01f, 0.05f, 0.62f}},  // the whole window
                          Case{{-20.4f, 33.7f, 300.6f, 170.2f}, {0, 0, 0, 0.45f}},      // past its edge
                          Case{{151.5f, -8, 260, 290.9f}, {0.2f, 0.6f, 0.9f, 0.3f}}}) {
        const std::vector<Uint32> filled = Dim(c.rect, c.color, nullptr);
        const std::vector<Uint32> blended = Dim(c.rect, c.color, &swatches);
        int unlike = 0, off = 0;
        for (size_t i = 0; i < filled.size(); ++i) {
            for (int shift = 0; shift < 24; shift += 8) {
                const int d = std::abs(int((filled[i] >> shift) & 255) - int((blended[i] >> shift) & 255));
                unlike += d > 2;
                off = std::max(off, d);
            }
        }
        EXPECT_EQ(unlike, 0) << c.rect.x << "," << c.rect.y << ": colours apart by up to " << off;
    }
    EXPECT_EQ(swatches.size(), 3u) << "a square per colour";
    for (int frame = 0; frame < 200; ++frame) swatches.BeginFrame();
    EXPECT_EQ(swatches.size(), 0u) << "unused ones go";
}

}  // namespace
