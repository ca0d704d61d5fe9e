// Pictures are ready before they show: the first frame of a scene asks for every picture of the world,
// hidden windows and sprites too, at the size they are drawn, so showing them later rasterises
// nothing; a picture that keeps growing needs a handful of rasters; a plain square of one colour is
// filled, from one small raster whatever its size; the covered band at the bottom of a layer is copied
// without blending and looks exactly as when it is blended.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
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

TEST_F(Prefetching, ALayersCoveredBandIsCopiedAndLooksTheSameAsBlended) {
    camera->backgroundColor = {0.8f, 0.1f, 0.1f, 1};
    // A mountain layer: sky-clear at the top, solid ground at the bottom, drawn at its own size.
    engine::SpriteRenderer* layer = Sprite("Far", "art/backgrounds/desert_far.svg", {0, 0, 0}, {10, 5});
    Draw();
    const SDL_Rect whole{0, 0, 200, 200};
    std::vector<Uint32> split(200 * 200), blended(200 * 200);
    SDL_RenderReadPixels(surface.sdl, &whole, SDL_PIXELFORMAT_ARGB8888, split.data(), 200 * 4);
    const long splitCalls = renderer.stats().lastFrame.drawCalls;
    layer->color.a = 0.9999f;  // still fully opaque on screen, but blended as a whole
    Draw();
    SDL_RenderReadPixels(surface.sdl, &whole, SDL_PIXELFORMAT_ARGB8888, blended.data(), 200 * 4);
    EXPECT_EQ(splitCalls, renderer.stats().lastFrame.drawCalls + 1) << "the band is a copy of its own";
    int differing = 0;
    for (size_t i = 0; i < split.size(); ++i) differing += split[i] != blended[i];
    EXPECT_EQ(differing, 0) << "no seam, no shift";
    const SDL_Color ground = surface.Pixel(100, 148);
    EXPECT_FALSE(ground.r == 204 && ground.g == 26) << "the ground is drawn";
}

}  // namespace
