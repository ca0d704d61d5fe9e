// A sprite told which part of its picture can ever be on screen (a background's sky, larger than the
// window) keeps only that part of its raster and still draws exactly the pixels the whole picture
// would have put in the window.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_cache.h"
#include "tests/engine/render_test_surface.h"

namespace {

struct PartCase {
    const char* name;
    const char* picture;
    engine::Vec2 at;    // the sprite's lower left corner (a mirrored one is mirrored in place)
    engine::Vec2 size;  // units (the view is 10 x 6 units)
    bool flipX;
    engine::Color color;                       // a colour multiplied in while it is drawn
    Uint32 window = SDL_PIXELFORMAT_ARGB8888;  // the layout of the window's pixels
};

void PrintTo(const PartCase& c, std::ostream* os) {
    *os << c.name;
}

class PicturePartDrawing : public ::testing::TestWithParam<PartCase> {
protected:
    // Draws the case into a fresh window (its own renderer and picture cache), the sprite told
    // `part`; returns the window's pixels.
    std::vector<Uint32> DrawWith(engine::Rect part, long* kept = nullptr) {
        const PartCase& c = GetParam();
        TestSurface surface(200, 120, c.window);  // 20 pixels per unit
        engine::World world;
        world.Scenes().CreateEmptyScene("part");
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 3;
        camera->backgroundColor = engine::Color::Black();
        engine::GameObject* o = engine::GameObject::Create("Sky");
        o->transform().SetPosition({c.at.x + c.size.x / 2, c.at.y + c.size.y / 2, 0});
        auto* sprite = o->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = c.picture;
        sprite->size = c.size;
        sprite->flipX = c.flipX;
        sprite->color = c.color;
        sprite->shownPart = part;
        engine::Renderer renderer(surface.sdl);
        renderer.textures().UseWindowLayout(c.window);
        for (int i = 0; i < 3; ++i) {
            world.Step(1.0f / 60.0f);
            renderer.Draw(world);
            renderer.textures().FinishPrefetches();
        }
        if (kept) *kept = renderer.textures().rasterBytes();
        // Colours only: what a window without alpha holds in a pixel's top byte is not shown.
        const Uint32 mask = c.window == SDL_PIXELFORMAT_ARGB8888 ? 0xffffffffu : 0x00ffffffu;
        const auto* pixels = static_cast<const Uint32*>(surface.surface->pixels);
        std::vector<Uint32> out(pixels, pixels + size_t(surface.surface->w) * size_t(surface.surface->h));
        for (Uint32& p : out) p &= mask;
        return out;
    }
};

TEST_P(PicturePartDrawing, KeepsOnlyItsPartAndDrawsTheSamePixels) {
    const PartCase& c = GetParam();
    long wholeBytes = 0, partBytes = 0;
    const std::vector<Uint32> whole = DrawWith({0, 0, 1, 1}, &wholeBytes);
    // Exactly the window's share of the sprite (view: x -5..5, y -3..3), as the sprite lies in the
    // world (a mirrored one mirrors its picture, not the part); its edges fall between pixels.
    const float viewLeft = (-5 - c.at.x) / c.size.x, viewRight = (5 - c.at.x) / c.size.x;
    const float viewBottom = (-3 - c.at.y) / c.size.y, viewTop = (3 - c.at.y) / c.size.y;
    engine::Rect part{viewLeft, viewBottom, viewRight - viewLeft, viewTop - viewBottom};
    const std::vector<Uint32> cut = DrawWith(part, &partBytes);
    size_t differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) differing += whole[i] != cut[i];
    EXPECT_EQ(differing, 0u) << c.name;
    EXPECT_LT(partBytes, wholeBytes * 3 / 4) << c.name << ": only the part is kept";
    EXPECT_GT(partBytes, 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PicturePartDrawing,
    ::testing::Values(
        // An opaque sky, the window in its middle at no whole pixel of it.
        PartCase{"sky",
                 "art/backgrounds/desert_sky.svg",
                 {-7.13f, -4.37f},
                 {16.5f, 8.25f},
                 false,
                 engine::Color::White()},
        // A layer of hills with see-through sky above them and mixed tiles along their outline.
        PartCase{"hills",
                 "art/backgrounds/desert_mid.svg",
                 {-6.61f, -4.9f},
                 {16.5f, 8.25f},
                 false,
                 engine::Color::White()},
        // The same in a window without alpha: the hills' ground is kept in its layout, apart from the
        // outline, and the empty tiles between the peaks are not kept.
        PartCase{"hills_rgb",
                 "art/backgrounds/desert_mid.svg",
                 {-6.61f, -4.9f},
                 {16.5f, 8.25f},
                 false,
                 engine::Color::White(),
                 SDL_PIXELFORMAT_RGB888},
        // Mirrored and tinted.
        PartCase{"mirrored",
                 "art/backgrounds/desert_far.svg",
                 {-9.3f, -3.77f},
                 {16.5f, 8.25f},
                 true,
                 engine::Color{0.8f, 0.6f, 0.9f, 1}}),
    [](const ::testing::TestParamInfo<PartCase>& info) { return std::string(info.param.name); });

// A sky whose lower rows a ground in front of it hides: told so (its part shrinks), it is cut from the
// raster it has rather than rasterised again, keeps fewer bytes and still shows the same window. So is
// a layer of hills kept compacted in a window without alpha.
TEST(PicturePartCut, ASmallerPartIsCutFromTheKeptRaster) {
    struct Case {
        const char* picture;
        Uint32 window;
    };
    for (const Case c : {Case{"art/backgrounds/desert_sky.svg", SDL_PIXELFORMAT_ARGB8888},
                         Case{"art/backgrounds/moon_mid.svg", SDL_PIXELFORMAT_RGB888}}) {
        SCOPED_TRACE(c.picture);
        TestSurface surface(400, 240, c.window);  // 40 pixels per unit, the view x -5..5, y -3..3
        engine::World world;
        world.Scenes().CreateEmptyScene("cut");
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 3;
        camera->backgroundColor = engine::Color::Black();
        auto* sky = engine::GameObject::Create("Sky")->AddComponent<engine::SpriteRenderer>();
        sky->sprite = c.picture;
        sky->size = {16.5f, 8.25f};
        sky->pivot = {0, 0};
        sky->transform().SetPosition({-7.13f, -4.37f, 0});
        sky->shownPart = {(-5 + 7.13f) / 16.5f, (-3 + 4.37f) / 8.25f, 10 / 16.5f, 6 / 8.25f};
        // The ground in front: an opaque band over the window's lower two units (rows 160..239).
        auto* ground = engine::GameObject::Create("Ground")->AddComponent<engine::SpriteRenderer>();
        ground->sprite = "art/ui/white.svg";
        ground->size = {12, 3};
        ground->color = {0.3f, 0.5f, 0.2f, 1};
        ground->sortingOrder = 1;
        ground->transform().SetPosition({0, -2.5f, 0});
        engine::Renderer renderer(surface.sdl);
        renderer.textures().UseWindowLayout(c.window);
        auto draw = [&] {
            for (int i = 0; i < 2; ++i) {
                world.Step(1.0f / 60.0f);
                renderer.Draw(world);
                renderer.textures().FinishPrefetches();
            }
            const auto* pixels = static_cast<const Uint32*>(surface.surface->pixels);
            std::vector<Uint32> out(pixels, pixels + size_t(surface.surface->w) * size_t(surface.surface->h));
            for (Uint32& p : out) p &= 0x00ffffffu;  // colours only
            return out;
        };
        const std::vector<Uint32> before = draw();
        const long rasterised = renderer.textures().rasterizations(),
                   bytes = renderer.textures().rasterBytes();
        // The rows below y = -1 need not be kept: the part's bottom moves up to there.
        const float bottom = (-1 + 4.37f) / 8.25f;
        sky->shownPart.height -= bottom - sky->shownPart.y;
        sky->shownPart.y = bottom;
        const std::vector<Uint32> after = draw();
        EXPECT_EQ(renderer.textures().rasterizations(), rasterised) << "cut, not rasterised";
        EXPECT_LT(renderer.textures().rasterBytes(), bytes - 400 * 60 * 4) << "the hidden rows went";
        size_t differing = 0;
        for (size_t i = 0; i < before.size(); ++i) differing += before[i] != after[i];
        EXPECT_EQ(differing, 0u);
    }
}

// In a window without alpha, a layer of hills (a part of its picture) keeps neither the empty tiles
// between its peaks nor its ground in a layout the renderer would convert: its covered pieces are in
// a texture of the window's own layout, the mixed ones beside each other in another.
TEST(PicturePartCut, AHillsLayerKeepsItsPiecesCompacted) {
    TestSurface surface(200, 120, SDL_PIXELFORMAT_RGB888);
    engine::TextureCache cache(surface.sdl);
    cache.UseWindowLayout(SDL_PIXELFORMAT_RGB888);
    const engine::TextureRaster* hills =
        cache.Get("art/backgrounds/desert_mid.svg", 660, 330, engine::FilterMode::Bilinear, false, true,
                  engine::TextureCache::kUntinted, engine::PicturePart{0.1f, 0.2f, 0.8f, 1});
    ASSERT_NE(hills, nullptr);
    ASSERT_TRUE(hills->compacted);
    ASSERT_NE(hills->covered, nullptr);
    Uint32 mixedFormat = 0, coveredFormat = 0;
    SDL_QueryTexture(hills->texture, &mixedFormat, nullptr, nullptr, nullptr);
    SDL_QueryTexture(hills->covered, &coveredFormat, nullptr, nullptr, nullptr);
    EXPECT_EQ(mixedFormat, Uint32(SDL_PIXELFORMAT_ARGB8888));
    EXPECT_EQ(coveredFormat, Uint32(SDL_PIXELFORMAT_RGB888));
    long pieces = 0;
    for (const engine::TexturePiece& p : hills->pieces) pieces += long(p.rect.w) * p.rect.h;
    EXPECT_LT(hills->keptPixels, long(hills->content.w) * hills->content.h) << "empty tiles kept";
    EXPECT_GE(hills->keptPixels, pieces);
}

// A layer of hills reports how far up its ground covers it from side to side: every row from there down
// is fully covered, the row above is not.
TEST(PicturePartCut, AHillsLayerKnowsWhereItsGroundBegins) {
    TestSurface surface(200, 120);
    engine::TextureCache cache(surface.sdl);
    const engine::TextureRaster* hills =
        cache.Get("art/backgrounds/desert_far.svg", 330, 165, engine::FilterMode::Bilinear, false, true);
    ASSERT_NE(hills, nullptr);
    ASSERT_NE(hills->texture, nullptr);
    ASSERT_GT(hills->coveredFrom, hills->content.y);
    ASSERT_LT(hills->coveredFrom, hills->height);
    ASSERT_EQ(hills->content.y + hills->content.h, hills->height);
    void* pixels = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(hills->texture, nullptr, &pixels, &pitch), 0);
    auto rowCovered = [&](int y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) +
                                                          size_t(y - hills->content.y) * size_t(pitch));
        for (int x = 0; x < hills->content.w; ++x) {
            if ((row[x] >> 24) != 0xff) return false;
        }
        return true;
    };
    for (int y = hills->coveredFrom; y < hills->height; ++y) EXPECT_TRUE(rowCovered(y)) << y;
    EXPECT_FALSE(rowCovered(hills->coveredFrom - 1));
    SDL_UnlockTexture(hills->texture);
}

TEST(PicturePart, PixelsHoldEveryPixelThePartTouches) {
    const engine::PicturePart part{0.101f, 0.25f, 0.5f, 1.2f};
    const SDL_Rect r = part.Pixels(100, 40);
    EXPECT_EQ(r.x, 10);
    EXPECT_EQ(r.w, 40);
    EXPECT_EQ(r.y, 10);
    EXPECT_EQ(r.h, 30);  // clamped to the picture
    EXPECT_TRUE(engine::PicturePart{}.whole());
    EXPECT_EQ(engine::PicturePart({0.5f, 0.5f, 0.5f, 0.9f}).Pixels(100, 40).w, 0);
}

}  // namespace
