// Pictures are ready before they show: the first frame of a scene asks for every picture of the world,
// hidden windows, sprites and ground too, at the size they are drawn, so showing them later rasterises
// nothing; a picture that keeps growing needs a handful of rasters; a plain square of one colour is
// filled, from one small raster whatever its size; a picture that keeps its colour is rasterised in
// it, and a layer drawn at its own size is drawn piece by piece, skipping its empty sky and copying
// its covered ground, and looks exactly as when it is drawn whole. The picture of a hidden window
// waits packed, without a texture, and shows exactly as if it had been kept whole, again after its
// texture was let go while it was closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_context.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_pictures.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/render_test_surface.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

class Prefetching : public ::testing::Test {
protected:
    Prefetching() : surface(200, 200), renderer(surface.sdl) {
        world.Scenes().CreateEmptyScene("prefetch");
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;  // 20 pixels per unit on 200 x 200
        camera->backgroundColor = engine::Color::Black();
    }
    engine::SpriteRenderer* Sprite(const std::string& name, const std::string& picture, Vec3 at, Vec2 size) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        auto* s = o->AddComponent<engine::SpriteRenderer>();
        s->sprite = picture;
        s->size = size;
        return s;
    }
    // A screen canvas of 200 x 200 reference units (one unit a pixel) with one image in its middle.
    engine::Image* Window(const std::string& picture, Vec2 size) {
        GameObject* root = GameObject::Create("Windows");
        auto* canvas = root->AddComponent<engine::Canvas>();
        canvas->referenceResolution = {200, 200};
        GameObject* o = GameObject::Create("Panel");
        o->SetParent(root, false);
        o->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
        auto* image = o->AddComponent<engine::Image>();
        image->sprite = picture;
        return image;
    }
    void Draw() {
        world.Step(1.0f / 60.0f);
        renderer.Draw(world);
    }
    bool Lit(int x, int y) const {
        const SDL_Color c = surface.Pixel(x, y);
        return c.r + c.g + c.b > 60;
    }
    TestSurface surface;
    engine::World world;
    engine::Renderer renderer;
    engine::Camera* camera = nullptr;
};

TEST_F(Prefetching, HiddenSpritesAndWindowsShowWithoutBeingRasterised) {
    Sprite("Wheel", "art/rover/wheel_basic.svg", {-3, 0, 0}, {2, 2});
    engine::SpriteRenderer* crate = Sprite("Crate", "art/world/crate.svg", {3, 0, 0}, {2, 2});
    crate->gameObject().SetActive(false);  // further along the level, or broken later
    engine::Image* panel = Window("art/ui/window_panel.svg", {120, 80});
    panel->gameObject().parent()->SetActive(false);  // the result window, shown at the end of a run
    Draw();
    renderer.textures().FinishPrefetches();
    EXPECT_EQ(renderer.textures().pendingPrefetches(), 0u);
    const long before = renderer.textures().rasterizations();
    EXPECT_FALSE(Lit(160, 100));
    // A long run later, with the crate's picture drawn at another size meanwhile (a crate nearer the
    // camera), the size made ahead is still there.
    engine::SpriteRenderer* near = Sprite("Near", "art/world/crate.svg", {0, 3, 0}, {1, 1});
    for (int i = 0; i < 400; ++i) Draw();
    near->gameObject().SetActive(false);
    const long later = renderer.textures().rasterizations();
    EXPECT_EQ(later, before + 1);

    crate->gameObject().SetActive(true);
    panel->gameObject().parent()->SetActive(true);
    Draw();
    EXPECT_EQ(renderer.textures().rasterizations(), later) << "both were rasterised ahead";
    EXPECT_TRUE(Lit(100, 100)) << "the window shows";
    EXPECT_TRUE(Lit(160, 100)) << "the crate shows";
}

TEST_F(Prefetching, PicturesMadeAheadBecomeTexturesAFewAFrameAndTheWorldHearsWhenAllAreIn) {
    const char* pieces[] = {"art/world/crate_piece_1.svg", "art/world/crate_piece_2.svg",
                            "art/world/crate_piece_3.svg", "art/world/barrel_piece_1.svg",
                            "art/world/barrel_piece_2.svg"};
    std::vector<engine::SpriteRenderer*> debris;
    for (const char* picture : pieces) {
        debris.push_back(Sprite("Piece", picture, {0, 0, 0}, {2, 2}));
        debris.back()->gameObject().SetActive(false);  // flies off when a crate breaks
    }
    renderer.textures().uploadBudgetMs = 0;  // one a frame
    Draw();
    ASSERT_EQ(renderer.textures().pendingPrefetches(), 5u);
    EXPECT_FALSE(engine::ScenePictures::AllIn(world));
    // The last piece is drawn before its turn: made at once, and drawn.
    debris.back()->gameObject().SetActive(true);
    Draw();
    EXPECT_TRUE(Lit(100, 100)) << "the piece shows";
    debris.back()->gameObject().SetActive(false);
    size_t pending = renderer.textures().pendingPrefetches();
    EXPECT_LE(pending, 4u);
    const long rasterised = renderer.textures().rasterizations();
    const long left = static_cast<long>(pending);
    for (int frame = 0; frame < 2000 && pending > 0; ++frame) {
        Draw();
        const size_t now = renderer.textures().pendingPrefetches();
        EXPECT_GE(now + 1, pending) << "more than one made in a frame";
        EXPECT_EQ(engine::ScenePictures::AllIn(world), now == 0);
        if (now == pending) SDL_Delay(1);  // the workers are still at it
        pending = now;
    }
    EXPECT_EQ(pending, 0u);
    EXPECT_TRUE(engine::ScenePictures::AllIn(world));
    EXPECT_EQ(renderer.textures().rasterizations() - rasterised, left) << "each made once";
    for (engine::SpriteRenderer* piece : debris) piece->gameObject().SetActive(true);
    Draw();
    EXPECT_EQ(renderer.textures().rasterizations() - rasterised, left) << "none made again when shown";
}

// A stretch of ground 8 x 3 units whose rock picture repeats every 2 units.
class GroundQuad : public engine::Component, public engine::MeshSource {
    VR_COMPONENT(GroundQuad)
public:
    GroundQuad() {
        _mesh.texture = "art/terrain/fill_rock.svg";
        _mesh.vertices = {{{0, 0}, {0, 0}}, {{8, 0}, {4, 0}}, {{8, 3}, {4, -1.5f}}, {{0, 3}, {0, -1.5f}}};
        _mesh.indices = {0, 1, 2, 0, 2, 3};
    }
    int MeshCount() const override { return 1; }
    const engine::Mesh& GetMesh(int) const override { return _mesh; }
    unsigned MeshVersion() const override { return 1; }

private:
    engine::Mesh _mesh;
};

TEST_F(Prefetching, GroundFurtherAlongIsCutAndRasterisedAhead) {
    GameObject* ground = GameObject::Create("Chunk");
    ground->transform().SetPosition(Vec3{-4, -4, 0});
    ground->AddComponent<GroundQuad>();
    auto* mesh = ground->AddComponent<engine::MeshRenderer>();
    ground->SetActive(false);  // streams in when the rover comes near
    Draw();
    renderer.textures().FinishPrefetches();
    const long before = renderer.textures().rasterizations();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(mesh->rebuilds(), 1) << "cut into tiles while the loader covers the screen";
    EXPECT_FALSE(Lit(100, 150));

    ground->SetActive(true);
    Draw();
    EXPECT_EQ(renderer.textures().rasterizations(), before);
    EXPECT_EQ(mesh->rebuilds(), 1);
    EXPECT_TRUE(Lit(100, 150)) << "the ground shows";
}

TEST_F(Prefetching, APictureThatKeepsGrowingNeedsAHandfulOfRasters) {
    engine::SpriteRenderer* puff = Sprite("Puff", "art/world/dust_puff.svg", {0, 0, 0}, {0.3f, 0.3f});
    Draw();
    const long first = renderer.textures().rasterizations();
    for (int frame = 1; frame <= 120; ++frame) {  // grows twentyfold over two seconds
        const float side = 0.3f + 5.7f * float(frame) / 120.0f;
        puff->size = {side, side};
        Draw();
    }
    EXPECT_LE(renderer.textures().rasterizations() - first, 10);
    EXPECT_TRUE(Lit(100, 100));
}

TEST_F(Prefetching, AGlintShrunkToNothingIsAskedForAtItsFullSizeAndGrowsFromIt) {
    engine::SpriteRenderer* glint = Sprite("Glint", "art/world/glint.svg", {0, 0, 0}, {2, 2});
    glint->transform().SetLocalScale({0, 0, 1});  // pops up every few seconds
    Draw();
    renderer.textures().FinishPrefetches();
    EXPECT_NE(renderer.textures().Peek("art/world/glint.svg", 40, 40, engine::FilterMode::Bilinear, false,
                                       true, engine::TextureCache::kUntinted),
              nullptr)
        << "made ahead at the 40 pixels it has at its full scale";
    glint->transform().SetLocalScale({0.25f, 0.25f, 1});
    Draw();
    EXPECT_GT(surface.CountDiffering(90, 90, 110, 110, SDL_Color{0, 0, 0, 255}), 0)
        << "its first size is drawn from the one made ahead";
}

TEST_F(Prefetching, APlainSquareIsFilledFromOneSmallRasterAtAnySize) {
    engine::Image* dim = Window("art/ui/white.svg", {200, 200});
    dim->color = {0, 0, 1, 0.5f};  // a half-dark blue backdrop over a black screen
    Draw();
    const SDL_Color c = surface.Pixel(20, 180);
    EXPECT_NEAR(c.b, 128, 2);
    EXPECT_EQ(c.r, 0);
    const engine::TextureRaster* big =
        renderer.textures().Get("art/ui/white.svg", 1920, 1080, engine::FilterMode::Bilinear);
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(big->uniform);
    EXPECT_LE(big->width, 16) << "one small raster serves every size";
    EXPECT_EQ(renderer.textures().rasterizations(), 1);
}

// Every pixel of the window, as 0xAARRGGBB.
std::vector<Uint32> ReadWindow(SDL_Renderer* sdl, int width, int height) {
    std::vector<Uint32> pixels(size_t(width) * size_t(height));
    const SDL_Rect whole{0, 0, width, height};
    SDL_RenderReadPixels(sdl, &whole, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
    return pixels;
}

int LargestChannelDifference(Uint32 x, Uint32 y) {
    int largest = 0;
    for (int shift = 0; shift < 24; shift += 8)
        largest = std::max(largest, std::abs(int((x >> shift) & 0xff) - int((y >> shift) & 0xff)));
    return largest;
}

TEST_F(Prefetching, ALayerInItsLightIsBakedCutIntoPiecesAndLooksAsWhenTintedWhole) {
    camera->backgroundColor = {0.2f, 0.35f, 0.8f, 1};
    // A mountain layer in the evening light, drawn at its own size across both edges of the window:
    // empty sky at the top, mountains, covered ground at the bottom.
    engine::SpriteRenderer* layer = Sprite("Far", "art/backgrounds/desert_far.svg", {3, 0, 0}, {20, 10});
    layer->color = {1.0f, 0xae / 255.0f, 0x7a / 255.0f, 1};
    Draw();
    const long rasters = renderer.textures().rasterizations();
    EXPECT_EQ(rasters, 1) << "made in its colour only";
    const std::vector<Uint32> pieces = ReadWindow(surface.sdl, 200, 200);

    const engine::TextureRaster* baked = renderer.textures().Get(
        layer->sprite, 400, 200, engine::FilterMode::Bilinear, false, true, engine::BakedTint(layer->color));
    ASSERT_NE(baked, nullptr);
    EXPECT_EQ(renderer.textures().rasterizations(), rasters) << "the one drawn";
    long coveredArea = 0, mixedArea = 0;
    for (const engine::TexturePiece& piece : baked->pieces)
        (piece.opaque ? coveredArea : mixedArea) += long(piece.rect.w) * piece.rect.h;
    EXPECT_GT(coveredArea, 0) << "the ground is copied";
    EXPECT_GT(mixedArea, 0) << "the outline is blended";
    EXPECT_LT(coveredArea + mixedArea, long(baked->content.w) * baked->content.h) << "the sky is left out";

    // The same picture drawn whole, blended, as one copy.
    const engine::Affine2 m = camera->WorldToScreenMatrix() * layer->transform().LocalToWorld();
    const engine::Rect local{-10, -5, 20, 10};
    const auto drawWhole = [&](const engine::TextureRaster& raster, engine::Color tint) {
        SDL_SetRenderDrawColor(surface.sdl, 51, 89, 204, 255);
        SDL_RenderClear(surface.sdl);
        engine::DrawStats stats;
        engine::DrawTexturedRect(surface.sdl, raster.texture, nullptr, m, raster.ContentRect(local), tint,
                                 false, stats);
        return ReadWindow(surface.sdl, 200, 200);
    };
    const std::vector<Uint32> whole = drawWhole(*baked, engine::Color::White());
    int differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) differing += pieces[i] != whole[i];
    EXPECT_EQ(differing, 0) << "no seam, no shift, nothing left out";

    // And as it was drawn before it was baked: the untinted picture with the colour applied as it is
    // copied. Blending rounds a little differently on the partly covered pixels of the outline only.
    const engine::TextureRaster* plain =
        renderer.textures().Get(layer->sprite, 400, 200, engine::FilterMode::Bilinear, false, true);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(plain, baked);
    const std::vector<Uint32> tinted = drawWhole(*plain, layer->color);
    int largest = 0;
    differing = 0;
    for (size_t i = 0; i < tinted.size(); ++i) {
        largest = std::max(largest, LargestChannelDifference(pieces[i], tinted[i]));
        differing += pieces[i] != tinted[i];
    }
    EXPECT_LE(largest, 2);
    EXPECT_LT(differing, 200 * 200 / 50);
    const SDL_Color ground = surface.Pixel(30, 190), sky = surface.Pixel(30, 20);
    EXPECT_TRUE(ground.b < 150) << "the ground is drawn, in the evening light";
    EXPECT_TRUE(sky.r == 51 && sky.g == 89 && sky.b == 204) << "the sky above is left clear";
}

TEST_F(Prefetching, AColourThatKeepsChangingIsAppliedAndOneThatStaysIsBaked) {
    engine::SpriteRenderer* crate = Sprite("Crate", "art/world/crate.svg", {0, 0, 0}, {4, 4});
    Draw();
    const SDL_Color white = surface.Pixel(100, 100);
    const auto expect = [&](engine::Color tint, const char* when) {
        const SDL_Color c = surface.Pixel(100, 100), t = engine::ToSdlColor(tint);
        EXPECT_NEAR(c.r, white.r * t.r / 255, 1) << when;
        EXPECT_NEAR(c.g, white.g * t.g / 255, 1) << when;
        EXPECT_NEAR(c.b, white.b * t.b / 255, 1) << when;
    };
    // A flash through reds and back: every frame another colour.
    for (int frame = 0; frame < 40; ++frame) {
        crate->color = {1, 0.3f + 0.015f * float(frame), 0.2f, 1};
        Draw();
        expect(crate->color, "flashing");
    }
    renderer.textures().FinishPrefetches();
    const long flashing = renderer.textures().rasterizations();
    EXPECT_EQ(flashing, 1) << "the untinted picture serves every colour";
    // The colour it ends on stays: baked on a worker, drawn from then on without a colour mod.
    for (int frame = 0; frame < 40; ++frame) {
        Draw();
        renderer.textures().FinishPrefetches();
        expect(crate->color, "steady");
    }
    EXPECT_EQ(renderer.textures().rasterizations(), flashing + 1);
    const engine::TextureRaster* baked = renderer.textures().Get(
        crate->sprite, 80, 80, engine::FilterMode::Bilinear, false, true, engine::BakedTint(crate->color));
    ASSERT_NE(baked, nullptr);
    EXPECT_TRUE(engine::SameTint(baked->tint, engine::BakedTint(crate->color)));
    // Fading out keeps the baked colour: only the alpha changes.
    crate->color.a = 0.5f;
    Draw();
    EXPECT_EQ(renderer.textures().rasterizations(), flashing + 1);
    const SDL_Color faded = surface.Pixel(100, 100), t = engine::ToSdlColor(crate->color);
    EXPECT_NEAR(faded.g, white.g * t.g / 255 / 2, 2) << "half over black";
}

TEST_F(Prefetching, WhatALaterLayersGroundCoversIsLeftOutAndTheWindowLooksTheSame) {
    // An opaque sky, and a mountain layer in front of it whose ground covers the sky's lower part,
    // with a half-clear one between them that the ground covers too.
    engine::SpriteRenderer* sky = Sprite("Sky", "art/backgrounds/desert_sky.svg", {0, 0, 0}, {20, 10});
    engine::SpriteRenderer* mid = Sprite("Mid", "art/backgrounds/desert_mid.svg", {2, -1, 0}, {20, 10});
    engine::SpriteRenderer* far = Sprite("Far", "art/backgrounds/desert_far.svg", {-3, -2, 0}, {20, 10});
    sky->sortingOrder = -100;
    mid->sortingOrder = -99;
    far->sortingOrder = -98;
    for (engine::SpriteRenderer* s : {sky, mid, far}) s->color = {1.0f, 0xae / 255.0f, 0x7a / 255.0f, 1};
    long leftOut[2] = {};
    for (int seeThrough = 0; seeThrough < 2; ++seeThrough) {
        SCOPED_TRACE(seeThrough ? "a see-through ground" : "an opaque ground");
        far->color.a = seeThrough ? 0.5f : 1.0f;
        Draw();
        Draw();  // the first frame takes the prefetched pictures as they come
        const std::vector<Uint32> drawn = ReadWindow(surface.sdl, 200, 200);
        leftOut[seeThrough] = renderer.stats().lastFrame.coveredPixels;

        // Each drawn whole, in order, leaving nothing out.
        SDL_SetRenderDrawColor(surface.sdl, 0, 0, 0, 255);
        SDL_RenderClear(surface.sdl);
        for (engine::SpriteRenderer* s : {sky, mid, far}) {
            const engine::TextureRaster* raster = renderer.textures().Get(
                s->sprite, 400, 200, engine::FilterMode::Bilinear, false, true, engine::BakedTint(s->color));
            ASSERT_NE(raster, nullptr);
            engine::DrawStats stats;
            engine::DrawPicture(surface.sdl, *raster,
                                camera->WorldToScreenMatrix() * s->transform().LocalToWorld(),
                                {-10, -5, 20, 10}, s->color, stats);
        }
        const std::vector<Uint32> whole = ReadWindow(surface.sdl, 200, 200);
        int differing = 0;
        for (size_t i = 0; i < whole.size(); ++i) differing += drawn[i] != whole[i];
        EXPECT_EQ(differing, 0);
    }
    EXPECT_GT(leftOut[0], leftOut[1] + 200 * 20) << "under the opaque ground, the sky and the middle layer";
    EXPECT_GT(leftOut[1], 0) << "the middle layer's own ground still covers the sky";
}

TEST_F(Prefetching, WhatTheGroundsFillCoversOfTheSkyIsLeftOutAndTheWindowLooksTheSame) {
    engine::SpriteRenderer* sky = Sprite("Sky", "art/backgrounds/desert_sky.svg", {0, 0, 0}, {20, 10});
    sky->sortingOrder = -100;
    GameObject* ground = GameObject::Create("Chunk");
    ground->transform().SetPosition(Vec3{-4.03f, -4.51f, 0});  // tiles between whole pixels
    ground->AddComponent<GroundQuad>();
    auto* fill = ground->AddComponent<engine::MeshRenderer>();
    Draw();
    Draw();  // the first frame takes the prefetched pictures as they come
    const std::vector<Uint32> drawn = ReadWindow(surface.sdl, 200, 200);
    // The fill is 8 x 3 units: 160 x 60 window pixels of sky under it.
    EXPECT_GE(renderer.stats().lastFrame.coveredPixels, 159 * 59);

    // The sky drawn whole, then the ground over it.
    SDL_SetRenderDrawColor(surface.sdl, 0, 0, 0, 255);
    SDL_RenderClear(surface.sdl);
    const engine::TextureRaster* raster =
        renderer.textures().Get(sky->sprite, 400, 200, engine::FilterMode::Bilinear, false, true);
    ASSERT_NE(raster, nullptr);
    engine::DrawStats stats;
    engine::DrawPicture(surface.sdl, *raster, camera->WorldToScreenMatrix() * sky->transform().LocalToWorld(),
                        {-10, -5, 20, 10}, sky->color, stats);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    engine::DrawContext ctx;
    ctx.sdl = surface.sdl;
    ctx.textures = &renderer.textures();
    ctx.stats = &stats;
    ctx.worldToScreen = camera->WorldToScreenMatrix();
    ctx.view = camera->ViewBounds();
    ctx.vertices = &vertices;
    ctx.indices = &indices;
    fill->Draw(ctx, 0);
    const std::vector<Uint32> whole = ReadWindow(surface.sdl, 200, 200);
    int differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) differing += drawn[i] != whole[i];
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(stats.coveredPixels, 0);
}

TEST_F(Prefetching, AHiddenWindowWaitsPackedAndShowsAsIfItHadBeenKeptWhole) {
    engine::Image* panel = Window("art/ui/window_panel.svg", {160, 110});
    GameObject* windows = panel->gameObject().parent();
    windows->SetActive(false);  // the pause window, shown when the player pauses
    engine::TextureCache& textures = renderer.textures();
    Draw();
    textures.FinishPrefetches();
    const long rasterised = textures.rasterizations();
    EXPECT_EQ(textures.packedOnly(), 1) << "no texture while it is hidden";
    EXPECT_EQ(textures.rasterBytes(), 0);
    EXPECT_GT(textures.packedBytes(), 0);
    EXPECT_LT(textures.packedBytes(), 160 * 110 * 4 / 4);

    std::vector<Uint32> shown[2];
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening ? "opened again after its texture went" : "opened the first time");
        windows->SetActive(true);
        Draw();
        shown[opening] = ReadWindow(surface.sdl, 200, 200);
        EXPECT_EQ(textures.rasterizations(), rasterised) << "unpacked, not rasterised";
        EXPECT_EQ(textures.packedOnly(), 0);
        EXPECT_TRUE(Lit(100, 100)) << "the window shows";
        // Closed for a few seconds: the texture goes, the packed pixels stay.
        windows->SetActive(false);
        for (int i = 0; i < 240; ++i) Draw();
        EXPECT_EQ(textures.packedOnly(), 1);
        EXPECT_EQ(textures.rasterBytes(), 0);
    }
    EXPECT_EQ(shown[0], shown[1]);

    // The same picture rasterised and kept whole draws the same pixels.
    const engine::TextureRaster* packed =
        textures.Get("art/ui/window_panel.svg", 160, 110, engine::FilterMode::Bilinear, false, true);
    engine::TextureCache whole(surface.sdl);
    const engine::TextureRaster* kept =
        whole.Get("art/ui/window_panel.svg", 160, 110, engine::FilterMode::Bilinear, false, true);
    ASSERT_TRUE(packed && kept && packed->texture && kept->texture);
    EXPECT_TRUE(kept->packed.empty());
    std::vector<Uint32> drawn[2];
    for (int i = 0; i < 2; ++i) {
        SDL_SetRenderDrawColor(surface.sdl, 0, 0, 0, 255);
        SDL_RenderClear(surface.sdl);
        engine::DrawStats stats;
        engine::DrawPicture(surface.sdl, i ? *kept : *packed, engine::Affine2{1, 0, 0, -1, 20, 150},
                            {0, 0, 160, 110}, engine::Color::White(), stats);
        drawn[i] = ReadWindow(surface.sdl, 200, 200);
    }
    EXPECT_EQ(drawn[0], drawn[1]);
}

}  // namespace

namespace {

// The raster's pixels, drawn at its own size.
std::vector<Uint32> PixelsOf(TestSurface& surface, const engine::TextureRaster& r) {
    SDL_SetRenderDrawColor(surface.sdl, 0, 0, 0, 0);
    SDL_RenderClear(surface.sdl);
    SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_NONE);
    SDL_Rect to{r.content.x, r.content.y, r.content.w, r.content.h};
    SDL_RenderCopy(surface.sdl, r.texture, nullptr, &to);
    SDL_RenderPresent(surface.sdl);
    const auto* p = static_cast<const Uint32*>(surface.surface->pixels);
    return {p, p + surface.surface->w * surface.surface->h};
}

}  // namespace

TEST(LargePictures, APictureZoomingSlowlyIsDrawnFromOpaqueRastersBarelyLargerOneAtATime) {
    TestSurface surface(64, 64);
    engine::TextureCache cache(surface.sdl);
    const char* story = "art/ui/story_1.svg";  // 16:9, covers its whole box
    const long before = cache.rasterizations();
    // In by a tenth over eight seconds, then back out over the next eight, as the story screens zoom.
    long mostBytes = 0;
    for (int frame = 0; frame <= 960; ++frame) {
        const float zoom = 1.0f + 0.1f * float(frame <= 480 ? frame : 960 - frame) / 480.0f;
        const float width = 720 * zoom;
        cache.BeginFrame();
        const engine::TextureRaster* r =
            cache.Get(story, width, width * 9 / 16, engine::FilterMode::Bilinear, false, true);
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->opaque) << "copied without blending, at " << r->width << " pixels";
        mostBytes = std::max(mostBytes, cache.rasterBytes());
        cache.FinishPrefetches();  // the workers keep up with a slow zoom
        if (frame % 40 != 39) continue;
        EXPECT_GE(float(r->width), width * 0.985f - 1) << "frame " << frame;
        EXPECT_LE(float(r->width), width * 1.09f + 1) << "frame " << frame << ": no more than 9 % larger";
    }
    EXPECT_LE(cache.rasterizations() - before, 6) << "a few sizes for the whole zoom";
    // Two sizes at a time at most (the one drawn and the next), each of at most 792 x 446 pixels.
    EXPECT_LE(mostBytes, 2L * 792 * 446 * 4);
    EXPECT_LE(cache.rasterBytes(), 792L * 446 * 4) << "the sizes left behind are let go";
}

TEST(LargePictures, ABackdropRasterisedInBandsByTheWorkersLooksAsWhenRasterisedWhole) {
    TestSurface surface(1280, 720);
    // On a worker, which hands the backdrop's bands to the others.
    engine::TextureCache banded(surface.sdl);
    banded.Prefetch("art/ui/menu_sky.svg", 1280, 720, engine::FilterMode::Bilinear);
    for (int i = 0; i < 5000 && banded.pendingPrefetches() > 0; ++i) {
        banded.BeginFrame();  // takes it only once a worker is done with it
        SDL_Delay(1);
    }
    ASSERT_EQ(banded.pendingPrefetches(), 0u);
    const engine::TextureRaster* fromBands =
        banded.Peek("art/ui/menu_sky.svg", 1280, 720, engine::FilterMode::Bilinear, false, false,
                    engine::TextureCache::kUntinted);
    // On the main thread, whole.
    engine::TextureCache whole(surface.sdl);
    const engine::TextureRaster* fromWhole =
        whole.Get("art/ui/menu_sky.svg", 1280, 720, engine::FilterMode::Bilinear);
    ASSERT_TRUE(fromBands && fromWhole);
    ASSERT_EQ(fromBands->width, fromWhole->width);
    ASSERT_EQ(fromBands->height, fromWhole->height);
    const std::vector<Uint32> a = PixelsOf(surface, *fromBands), b = PixelsOf(surface, *fromWhole);
    int differing = 0, worst = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int most = 0;
        for (int shift = 0; shift < 32; shift += 8)
            most = std::max(most, std::abs(int((a[i] >> shift) & 0xff) - int((b[i] >> shift) & 0xff)));
        differing += most > 2;
        worst = std::max(worst, most);
    }
    // Curves are flattened from where each band starts, so an outline's smoothed pixels may move a
    // shade; a band out of place or missing would differ all over.
    EXPECT_LE(worst, 24);
    EXPECT_LT(differing, 1280 * 720 / 1000) << "pixels that differ by more than two levels";
}

TEST(LargePictures, ALayerInItsLightCutToWhatItShowsFromBandsHoldsTheWholeLayersPixels) {
    // A mountain layer in the evening light, large enough for the workers to share out in bands, with
    // and without its empty sky cut away: the bands' rows land where they belong in the cut picture.
    TestSurface surface(1584, 792);
    engine::TextureCache cache(surface.sdl);
    const char* layer = "art/backgrounds/desert_far.svg";
    const SDL_Color evening = engine::BakedTint({1.0f, 0xae / 255.0f, 0x7a / 255.0f, 1});
    for (bool trim : {true, false})
        cache.Prefetch(layer, 1584, 792, engine::FilterMode::Bilinear, false, trim, evening);
    for (int i = 0; i < 5000 && cache.pendingPrefetches() > 0; ++i) {
        cache.BeginFrame();
        SDL_Delay(1);
    }
    ASSERT_EQ(cache.pendingPrefetches(), 0u);
    const engine::TextureRaster* cut =
        cache.Peek(layer, 1584, 792, engine::FilterMode::Bilinear, false, true, evening);
    const engine::TextureRaster* whole =
        cache.Peek(layer, 1584, 792, engine::FilterMode::Bilinear, false, false, evening);
    ASSERT_TRUE(cut && whole && cut != whole);
    EXPECT_EQ(cut->width, whole->width);
    EXPECT_EQ(cut->height, whole->height);
    EXPECT_GT(cut->content.y, 0) << "the sky above the mountains is left out";
    EXPECT_EQ(cut->content.y + cut->content.h, cut->height) << "the ground reaches the bottom";
    EXPECT_TRUE(engine::SameTint(cut->tint, evening) && engine::SameTint(whole->tint, evening));
    // Fully transparent pixels count as one, whatever colour the rasteriser left in them.
    const std::vector<Uint32> a = PixelsOf(surface, *cut), b = PixelsOf(surface, *whole);
    ASSERT_EQ(a.size(), b.size());
    int differing = 0, shown = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const bool seen = (a[i] >> 24) || (b[i] >> 24);
        shown += seen;
        differing += seen && a[i] != b[i];
    }
    EXPECT_GT(shown, 1584 * 792 / 4);
    EXPECT_EQ(differing, 0);
}
