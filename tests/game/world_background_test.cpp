// The parallax backgrounds: how each layer drifts with its multiplier, the forward wrap by one width
// (BgController) or by whole widths (BgMultiController), the vertical follow, the measured width and
// its log line, the switch between layer sets at their borders, and the parts of the layers' pictures
// that can ever be on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/world/bg_controller.h"
#include "game/world/bg_multi_controller.h"
#include "tests/engine/render_test_surface.h"

namespace {

class BackgroundTest : public ::testing::Test {
protected:
    void SetUp() override { world.Scenes().CreateEmptyScene("background"); }

    // A layer whose sprite is 10 units wide, its left edge at x.
    engine::GameObject* Layer(engine::GameObject* parent, float x, float width = 10) {
        engine::GameObject* layer = engine::GameObject::Create("Layer");
        layer->SetParent(parent, false);
        layer->transform().SetPosition(engine::Vec3{x, 0, 0});
        auto* sprite = layer->AddComponent<engine::SpriteRenderer>();
        sprite->size = {width, 5};
        sprite->pivot = {0, 0};
        return layer;
    }

    template <class T>
    T* Background(const nlohmann::json& fields, const std::vector<engine::GameObject*>& layers) {
        nlohmann::json f = fields;
        engine::LoadContext context;
        std::map<std::string, engine::GameObject*> ids;
        for (size_t i = 0; i < layers.size(); ++i) ids["L" + std::to_string(i)] = layers[i];
        context.findObject = [ids](const std::string& id) -> engine::GameObject* {
            auto it = ids.find(id);
            return it == ids.end() ? nullptr : it->second;
        };
        engine::FieldVisitor v(f, context);
        auto* bg = root->AddComponent<T>();
        bg->Fields(v);
        for (auto& fix : context.fixups) fix();
        world.Step(0.02f);  // first frame: widths measured
        return bg;
    }

    static float X(engine::GameObject* o) { return o->transform().position().x; }

    engine::World world;
    engine::GameObject* root = [] {
        engine::GameObject* r = engine::GameObject::Create("Background");
        r->SetActive(false);
        return r;
    }();
};

TEST_F(BackgroundTest, MultipliersSetTheDriftAndLayersWrapOneWidthAtATime) {
    engine::GameObject* still = Layer(root, -5);   // multiplier 0: stays put on the screen
    engine::GameObject* ground = Layer(root, -5);  // multiplier 1: stays put in the world
    engine::GameObject* half = Layer(root, -5);
    root->SetActive(true);
    engine::LogCapture log;
    auto* bg = Background<BgController>(
        {{"_layers", {"#L0", "#L1", "#L2"}}, {"_layersMultipliers", {0, 1, 0.5}}}, {still, ground, half});
    EXPECT_FLOAT_EQ(bg->LayerWidth(), 10);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().text, "Bound width=10");

    float camera = 0;
    auto move = [&](float dx, float y = 0) {
        camera += dx;
        bg->SetParallaxPosition(camera, dx, y);
    };
    move(4, 2.5f);
    EXPECT_FLOAT_EQ(root->transform().position().y, 2.5f);
    EXPECT_FLOAT_EQ(X(still) - camera, -5);
    EXPECT_FLOAT_EQ(X(ground), -5);
    EXPECT_FLOAT_EQ(X(half), -3);
    move(1);  // the camera is exactly one width ahead of the ground layer: no wrap yet
    EXPECT_FLOAT_EQ(X(ground), -5);
    move(0.5f);
    EXPECT_FLOAT_EQ(X(ground), 5);
    EXPECT_FLOAT_EQ(X(still) - camera, -5);
    // A jump of several widths wraps by one width only.
    move(40);
    EXPECT_FLOAT_EQ(X(ground), 15);
    // Moving back never wraps a layer backwards.
    move(-60);
    EXPECT_FLOAT_EQ(X(ground), 15);
}

TEST_F(BackgroundTest, ScalingMeasuresTheWidthAgain) {
    engine::GameObject* layer = Layer(root, 0);
    root->SetActive(true);
    auto* bg = Background<BgController>({{"_layers", {"#L0"}}, {"_layersMultipliers", {1}}}, {layer});
    engine::LogCapture log;
    bg->SetScale(1.5f);
    EXPECT_FLOAT_EQ(bg->LayerWidth(), 15);
    EXPECT_EQ(root->transform().localScale(), (engine::Vec3{1.5f, 1.5f, 1.5f}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Bound width=15");
}

TEST_F(BackgroundTest, MultiWrapsByWholeWidthsAndSwitchesAtBorders) {
    engine::GameObject* a = Layer(root, 0);
    engine::GameObject* b = Layer(root, 0, 8);
    b->SetActive(false);  // the scene shows only the first set at the start
    root->SetActive(true);
    auto* bg = Background<BgMultiController>(
        {{"_layerContainers",
          {{{"SwitchBorder", -1000}, {"Layers", {"#L0"}}, {"LayersMultipliers", {1}}},
           {{"SwitchBorder", 100}, {"Layers", {"#L1"}}, {"LayersMultipliers", {1}}}}}},
        {a, b});
    EXPECT_EQ(bg->CurrentIndex(), 0);
    EXPECT_FLOAT_EQ(bg->Containers()[1].LayerWidth, 8);

    bg->SetParallaxPosition(35, 35, 0);  // 35 ahead of a 10-wide layer: three widths in one call
    EXPECT_FLOAT_EQ(X(a), 30);
    bg->SetParallaxPosition(101, 66, 0);  // past the border: the second set shows, the first hides
    EXPECT_EQ(bg->CurrentIndex(), 1);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FLOAT_EQ(X(b), 96);           // 101 ahead of an 8-wide layer: twelve widths
    bg->SetParallaxPosition(99, -2, 0);  // back across it: switched back
    EXPECT_EQ(bg->CurrentIndex(), 0);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

// A 400 x 200 window at 50 pixels a unit shows x -4..4 and y -2..2 around the camera at the origin; a
// part is kept four pixels (0.08 units) past the window's edges.
TEST_F(BackgroundTest, OnlyWhatTheWindowCanShowOfTheLayersIsKept) {
    engine::Screen::SetSize(400, 200);
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>()->orthographicSize = 2;
    engine::GameObject* sky = Layer(root, -5);  // 10 x 5 units
    sky->transform().SetLocalPosition(engine::Vec3{-5, -2.5f, 0});
    engine::GameObject* right = Layer(sky, 0);  // its copy beside it
    right->transform().SetLocalPosition(engine::Vec3{10, 0, 0});
    engine::GameObject* hills = Layer(root, -5);
    hills->transform().SetLocalPosition(engine::Vec3{-5, -1, 0});  // y -1..4
    root->SetActive(true);
    auto* bg = Background<BgController>({{"_layers", {"#L0", "#L1"}}, {"_layersMultipliers", {0, 0.5}}},
                                        {sky, hills});
    auto part = [](engine::GameObject* o) { return o->GetComponent<engine::SpriteRenderer>()->shownPart; };
    const float m = 0.08f;
    // The sky stays put on the screen: the window's share of it each way.
    EXPECT_NEAR(part(sky).x, (5 - 4 - m) / 10, 1e-4f);
    EXPECT_NEAR(part(sky).width, (8 + 2 * m) / 10, 1e-4f);
    EXPECT_NEAR(part(sky).y, (2.5f - 2 - m) / 5, 1e-4f);
    EXPECT_NEAR(part(sky).height, (4 + 2 * m) / 5, 1e-4f);
    EXPECT_EQ(part(right), part(sky)) << "copies of a picture share one part";
    // The hills drift across: every column, the window's rows (y -1..2 and the margin).
    EXPECT_EQ(part(hills).x, 0);
    EXPECT_EQ(part(hills).width, 1);
    EXPECT_NEAR(part(hills).y, 0, 1e-4f);
    EXPECT_NEAR(part(hills).height, (3 + m) / 5, 1e-4f);

    // A wider window shows all of the sky's width (and a sliver of its copy): worked out again.
    engine::Screen::SetSize(800, 200);
    bg->SetParallaxPosition(0, 0, 0);
    EXPECT_EQ(part(sky).x, 0);
    EXPECT_EQ(part(sky).width, 1);
    EXPECT_NEAR(part(sky).height, (4 + 2 * m) / 5, 1e-4f);
    engine::Screen::SetSize(1280, 720);
}

// Once drawn, the sky keeps nothing of what the far hills' ground hides; when the camera goes back so
// far that the hills (wrapped forward only) no longer fill the window, the sky is kept whole again.
TEST_F(BackgroundTest, TheSkyBehindTheHillsGroundIsKeptOnlyWhileTheHillsFillTheWindow) {
    TestSurface surface(400, 200);  // 50 pixels a unit: x -4..4, y -2..2
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>()->orthographicSize = 2;
    engine::GameObject* sky = Layer(root, -5);
    sky->transform().SetLocalPosition(engine::Vec3{-5, -2.5f, 0});
    engine::GameObject* hills = Layer(root, -5);
    hills->transform().SetLocalPosition(engine::Vec3{-5, -2.5f, 0});
    auto* skySprite = sky->GetComponent<engine::SpriteRenderer>();
    auto* hillsSprite = hills->GetComponent<engine::SpriteRenderer>();
    skySprite->sprite = "art/backgrounds/desert_sky.svg";
    hillsSprite->sprite = "art/backgrounds/desert_far.svg";
    hillsSprite->sortingOrder = 1;
    root->SetActive(true);
    auto* bg = Background<BgController>({{"_layers", {"#L0", "#L1"}}, {"_layersMultipliers", {0, 0.05f}}},
                                        {sky, hills});
    const engine::Rect window = skySprite->shownPart;
    engine::Renderer renderer(surface.sdl);
    float camera = 0;
    auto frame = [&](float dx) {
        camera += dx;
        bg->SetParallaxPosition(camera, dx, 0);
        cam->transform().SetPosition(engine::Vec3{camera, 0, -10});
        world.Step(0.02f);
        renderer.Draw(world);
        renderer.FinishPictures(world);
    };
    frame(0);
    frame(0);
    ASSERT_GT(hillsSprite->CoveredFromBottom(), 0.2f);
    const float ground = -2.5f + 5 * hillsSprite->CoveredFromBottom();  // where the hills' ground ends
    EXPECT_NEAR(skySprite->shownPart.y * 5 - 2.5f, ground - 0.08f, 1e-3f) << "kept from four pixels below it";
    EXPECT_NEAR(skySprite->shownPart.y + skySprite->shownPart.height, window.y + window.height, 1e-5f);
    frame(-3);  // the hills, 10 units wide, still fill the window
    EXPECT_GT(skySprite->shownPart.y, window.y);
    frame(-17);  // drifting back at a twentieth of the camera's pace, they now end inside it: the sky
                 // is whole in the window again, and stays so
    EXPECT_NEAR(skySprite->shownPart.y, window.y, 1e-5f);
    EXPECT_NEAR(skySprite->shownPart.x, window.x, 1e-5f) << "its offset from the camera as before";
    frame(20);
    EXPECT_NEAR(skySprite->shownPart.y, window.y, 1e-5f);
    engine::Screen::SetSize(1280, 720);
}

}  // namespace
