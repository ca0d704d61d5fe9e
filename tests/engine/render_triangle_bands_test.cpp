// The ground's edge strip is drawn triangle by triangle, each once per rectangle of what its picture rows
// hold there: copied where every pixel shows a fully covered row, left out where every pixel shows an
// empty one, blended elsewhere. Drawn that way, a triangle must show exactly the pixels it shows drawn
// whole, in the window's own layout and in one with an alpha channel.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/triangle_bands.h"

namespace {

constexpr int kWidth = 320, kHeight = 200;
constexpr int kPictureW = 64, kPictureH = 48;
// Rows 0-9 and 42-47 empty, 18-35 fully covered, the rest partly see-through.
constexpr engine::PictureRows kRows{kPictureW, kPictureH, 10, 42, 18, 36};

// In the partly see-through rows, stretches of empty and of covered columns between the mixed ones (a
// strip's rocks poking up).
Uint32 PictureAlpha(int x, int y) {
    if (y < kRows.visibleFrom || y >= kRows.visibleTo) return 0;
    if (y >= kRows.opaqueFrom && y < kRows.opaqueTo) return 255;
    const int stretch = (x / 12 + y / 5) % 3;
    if (stretch == 0) return 0;
    if (stretch == 1) return 255;
    return Uint32((x * 37 + y * 11) % 4 == 0 ? 0 : (x * 53 + y * 29) % 256);
}

class TriangleBands : public ::testing::TestWithParam<Uint32> {
protected:
    TriangleBands() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, GetParam());
        sdl = SDL_CreateSoftwareRenderer(surface);
        SDL_Surface* picture =
            SDL_CreateRGBSurfaceWithFormat(0, kPictureW, kPictureH, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < kPictureH; ++y) {
            for (int x = 0; x < kPictureW; ++x) {
                static_cast<Uint32*>(picture->pixels)[y * kPictureW + x] =
                    PictureAlpha(x, y) << 24 | Uint32(x * 4) << 16 | Uint32(y * 5) << 8 |
                    Uint32((x ^ y) * 3 & 255);
            }
        }
        blended = SDL_CreateTextureFromSurface(sdl, picture);
        SDL_SetTextureBlendMode(blended, SDL_BLENDMODE_BLEND);
        SDL_Surface* windowLayout = SDL_ConvertSurfaceFormat(picture, GetParam(), 0);
        opaque = SDL_CreateTextureFromSurface(sdl, windowLayout);
        SDL_SetTextureBlendMode(opaque, SDL_BLENDMODE_NONE);
        SDL_FreeSurface(windowLayout);
        engine::FindPictureBlocks(static_cast<const Uint32*>(picture->pixels), kPictureW, kPictureH, 8,
                                  blocks);
        SDL_FreeSurface(picture);
    }
    ~TriangleBands() override {
        SDL_DestroyTexture(blended);
        SDL_DestroyTexture(opaque);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }

    // A patterned background, then the triangle, whole or in its rectangles; the pixels read back.
    std::vector<Uint32> Draw(const SDL_Vertex (&v)[3], const std::vector<engine::TriangleBand>* bands) {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                static_cast<Uint32*>(surface->pixels)[y * kWidth + x] =
                    SDL_MapRGBA(surface->format, Uint8(x), Uint8(y), Uint8(x + y), 255);
            }
        }
        if (!bands) {
            SDL_RenderGeometry(sdl, blended, v, 3, nullptr, 0);
        } else {
            for (const engine::TriangleBand& band : *bands) {
                SDL_RenderSetClipRect(sdl, &band.rect);
                SDL_RenderGeometry(sdl, band.opaque ? opaque : blended, v, 3, nullptr, 0);
            }
            SDL_RenderSetClipRect(sdl, nullptr);
        }
        SDL_RenderFlush(sdl);
        const auto* p = static_cast<const Uint32*>(surface->pixels);
        return {p, p + kWidth * kHeight};
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    SDL_Texture* blended = nullptr;
    SDL_Texture* opaque = nullptr;
    std::vector<engine::PictureBlock> blocks;
};

int Differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += (a[i] & 0xffffff) != (b[i] & 0xffffff);
    return n;
}

TEST_P(TriangleBands, ShowExactlyWhatTheWholeTriangleShows) {
    const SDL_Rect window{0, 0, kWidth, kHeight};
    engine::PictureRows withBlocks = kRows;
    withBlocks.blocks = blocks.data();
    withBlocks.blockWidth = 8;
    const SDL_Color white{255, 255, 255, 255};
    for (const engine::PictureRows& rows : {kRows, withBlocks}) {
        std::mt19937 random(17);
        std::uniform_real_distribution<float> x(-60, kWidth + 60), y(-60, kHeight + 60), uv(0, 1);
        long copied = 0, blendedArea = 0;
        for (int i = 0; i < 300; ++i) {
            SDL_Vertex v[3];
            for (auto& corner : v) corner = {{x(random), y(random)}, white, {uv(random), uv(random)}};
            if (i % 3 == 0) {
                // A piece of an edge strip: the picture upright, a little sheared along a slope.
                const float left = x(random), top = y(random), w = 20 + uv(random) * 150;
                const float rise = (uv(random) - 0.5f) * w, u0 = uv(random) * 0.5f;
                v[0] = {{left, top}, white, {u0, 0}};
                v[1] = {{left, top + kPictureH}, white, {u0, 1}};
                v[2] = {{left + w, top + rise + (i % 2 ? 0 : kPictureH)},
                        white,
                        {u0 + 0.5f, i % 2 ? 0.0f : 1.0f}};
            }
            std::vector<engine::TriangleBand> bands;
            ASSERT_TRUE(engine::CutTriangleByRows(v[0], v[1], v[2], rows, window, bands));
            for (const auto& b : bands) (b.opaque ? copied : blendedArea) += long(b.rect.w) * b.rect.h;
            EXPECT_EQ(Differing(Draw(v, nullptr), Draw(v, &bands)), 0)
                << "triangle " << i << (rows.blocks ? " with blocks" : "");
        }
        // The cut is worth it: a good part of what is drawn is copied.
        EXPECT_GT(copied, blendedArea / 4);
    }
}

TEST_P(TriangleBands, CutsNothingItCannotFollowExactly) {
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex v[3] = {
        {{10, 10}, white, {0, 0}}, {{9000, 20}, white, {1, 0}}, {{10, 90}, white, {0, 1}}};
    std::vector<engine::TriangleBand> bands;
    EXPECT_FALSE(engine::CutTriangleByRows(v[0], v[1], v[2], kRows, {0, 0, kWidth, kHeight}, bands));
    EXPECT_TRUE(bands.empty());
}

INSTANTIATE_TEST_SUITE_P(WindowLayouts, TriangleBands,
                         ::testing::Values(Uint32(SDL_PIXELFORMAT_RGB888), Uint32(SDL_PIXELFORMAT_ARGB8888)));

}  // namespace
