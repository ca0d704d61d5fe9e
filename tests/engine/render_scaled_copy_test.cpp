// A scaled picture reaching past the window's edges (a story picture zooming in) is drawn from the part
// of it inside: the window shows what a copy of the whole picture shows, with no gap along the edges
// and nothing moved by more than about half a pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/render/scaled_copy.h"

namespace {

// Draws one generated picture through a software renderer, once with plain SDL_RenderCopyF and
// once with engine::CopyScaled, and compares the window pixels read back. The fixture owns the
// target surface, its renderer and the picture; Window clears to magenta before running the draw
// it is given, so no result depends on an earlier one. Magenta marks pixels the picture did not
// reach. The constructor leaves a null pointer where SDL fails, so a test has to assert the
// picture before it draws.
constexpr int kWidth = 400, kHeight = 300;
constexpr int kPictureWidth = 200, kPictureHeight = 140;

class ScaledCopy : public ::testing::Test {
protected:
    ScaledCopy() {
        target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
        sdl = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
        // Soft hills of colour, every one of them green enough to tell from the magenta background.
        std::vector<Uint32> pixels(size_t(kPictureWidth) * kPictureHeight);
        for (int y = 0; y < kPictureHeight; ++y) {
            for (int x = 0; x < kPictureWidth; ++x) {
                // Red stays within 7 to 247 and green within 70 to 250. Blending neighbouring
                // texels cannot bring green down to 0, so a picture pixel never passes for
                // magenta.
                const Uint32 r = Uint32(127 + 120 * std::sin(x * 0.21)),
                             g = Uint32(160 + 90 * std::cos(y * 0.17)), b = Uint32((x * 3 + y * 2) % 256);
                pixels[size_t(y) * kPictureWidth + x] = 0xff000000u | r << 16 | g << 8 | b;
            }
        }
        picture = sdl ? SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                          kPictureWidth, kPictureHeight)
                      : nullptr;
        if (picture) {
            // The pitch is in bytes: 200 pixels of 4 bytes make 800 a row.
            SDL_UpdateTexture(picture, nullptr, pixels.data(), kPictureWidth * 4);
            SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
            SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
        }
    }
    ~ScaledCopy() override {
        // The order matters: destroying the renderer also frees its textures, and the renderer
        // draws into the surface, so the surface goes last.
        if (picture) SDL_DestroyTexture(picture);
        if (sdl) SDL_DestroyRenderer(sdl);
        if (target) SDL_FreeSurface(target);
    }
    template <typename Draw>
    std::vector<SDL_Color> Window(Draw draw) {
        SDL_SetRenderDrawColor(sdl, 255, 0, 255, 255);
        SDL_RenderClear(sdl);
        draw();
        std::vector<Uint32> out(size_t(kWidth) * kHeight);
        // Whatever the target's format, pixels come back as ARGB8888, row by row from the top, so
        // pixel (x, y) lands at y * 400 + x.
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), kWidth * 4);
        std::vector<SDL_Color> colors;
        for (Uint32 p : out) colors.push_back({Uint8(p >> 16), Uint8(p >> 8), Uint8(p), 255});
        return colors;
    }
    static bool Background(SDL_Color c) { return c.r == 255 && c.g == 0 && c.b == 255; }

    SDL_Surface* target = nullptr;
    SDL_Renderer* sdl = nullptr;
    SDL_Texture* picture = nullptr;
};

TEST_F(ScaledCopy, DrawsWhatACopyOfTheWholePictureDraws) {
    ASSERT_NE(picture, nullptr) << SDL_GetError();
    struct Case {
        const char* what;
        SDL_FRect dst;
        SDL_Rect src;  // w 0: the whole picture
        bool same;     // inside the window: the very same copy
    };
    for (const Case& c : {
             // Right edge at -20.4 + 440.8 = 420.4 and bottom at -15.7 + 331.4 = 315.7, so it
             // passes all four sides of the 400 x 300 window.
             Case{"past every edge, as a zoomed cover picture", {-20.4f, -15.7f, 440.8f, 331.4f}, {}, false},
             Case{"past the left edge", {-50.3f, 40.2f, 300.6f, 150.1f}, {}, false},
             Case{"past the right and the bottom", {250.5f, 200.25f, 220.0f, 140.0f}, {}, false},
             Case{"a part of the picture, past the top",
                  {30.0f, -60.5f, 330.0f, 200.0f},
                  {20, 10, 150, 100},
                  false},
             Case{"inside the window", {10.5f, 20.5f, 220.0f, 110.0f}, {}, true},
         }) {
        SCOPED_TRACE(c.what);
        const SDL_Rect* src = c.src.w > 0 ? &c.src : nullptr;
        const auto whole = Window([&] { SDL_RenderCopyF(sdl, picture, src, &c.dst); });
        const auto cut = Window([&] { engine::CopyScaled(sdl, picture, src, c.dst); });
        // The yardstick: the whole picture moved by one pixel along both axes.
        const SDL_FRect moved{c.dst.x + 1, c.dst.y + 1, c.dst.w, c.dst.h};
        const auto pixelAway = Window([&] { SDL_RenderCopyF(sdl, picture, src, &moved); });
        int coverage = 0;
        double difference = 0, onePixel = 0;
        for (size_t i = 0; i < whole.size(); ++i) {
            // Counted before the skip below, so a gap or an extra pixel at an edge is caught even
            // where colours are not compared.
            if (Background(whole[i]) != Background(cut[i])) ++coverage;
            // Both sums must run over the same pixels to be comparable, so those that either the
            // whole copy or the shifted one leaves magenta are left out.
            if (Background(whole[i]) || Background(pixelAway[i])) continue;
            difference += std::abs(whole[i].r - cut[i].r) + std::abs(whole[i].g - cut[i].g) +
                          std::abs(whole[i].b - cut[i].b);
            onePixel += std::abs(whole[i].r - pixelAway[i].r) + std::abs(whole[i].g - pixelAway[i].g) +
                        std::abs(whole[i].b - pixelAway[i].b);
        }
        EXPECT_EQ(coverage, 0) << "the same pixels of the window show the picture";
        // The limit is relative to this picture's own contrast: if a one-pixel shift sums to 1000,
        // the cut copy must stay below 500.
        if (c.same)
            EXPECT_EQ(difference, 0);
        else
            EXPECT_LT(difference, 0.5 * onePixel) << "the picture moves by about half a pixel at the most";
    }
}

TEST_F(ScaledCopy, APictureWhollyOutsideDrawsNothing) {
    ASSERT_NE(picture, nullptr) << SDL_GetError();
    // One ends at x = -50, one starts at y = 310 below the 300 rows, and one starts at x = 400,
    // just past the last column, 399.
    for (SDL_FRect dst :
         {SDL_FRect{-300, 10, 250, 100}, SDL_FRect{10, 310, 250, 100}, SDL_FRect{400, 0, 50, 50}}) {
        const auto drawn = Window([&] { engine::CopyScaled(sdl, picture, nullptr, dst); });
        int shown = 0;
        for (SDL_Color c : drawn) shown += !Background(c);
        EXPECT_EQ(shown, 0);
    }
}

}  // namespace
