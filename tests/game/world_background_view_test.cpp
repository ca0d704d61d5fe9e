// A level's background keeps only the parts of its pictures that can ever be on screen. Drawn for its
// first frames (the layers learn how far up their ground covers them) and then played through to the
// finish with gas held, every frame's view (where the camera is drawn, between physics steps) shows of
// each layer only its kept part, or rows that a layer in front fills from side to side there, on a
// 16:9 window and on a wide one whose sky shows a sliver of its neighbouring copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/pose_interpolation.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/rover/input_controller.h"
#include "game/rover/rover_controller.h"
#include "game/world/gameplay_controller.h"
#include "tests/engine/render_test_surface.h"
#include "tests/game/data_test_support.h"

namespace {

struct ViewCase {
    const char* scene;
    int width, height;
};

void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << c.scene << " " << c.width << "x" << c.height;
}

class BackgroundView : public data_test::DataTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(BackgroundView, EveryFrameShowsOnlyKeptPartsOfTheLayers) {
    const ViewCase& c = GetParam();
    TestSurface surface(c.width, c.height);
    world().Scenes().LoadSceneNow(c.scene);
    world().Step(1.0f / 60);
    engine::GameObject* background = world().FindObject("Background");
    ASSERT_NE(background, nullptr);
    // Each layer (a child of the background) with its sprites, back to front.
    std::vector<std::vector<engine::SpriteRenderer*>> layers;
    for (engine::GameObject* layer : background->children()) {
        layers.emplace_back();
        layer->GetComponentsInChildren<engine::SpriteRenderer>(layers.back(), true);
    }
    ASSERT_GE(layers.size(), 2u);
    engine::SpriteRenderer* sky = layers.front().front();
    EXPECT_LT(sky->shownPart.height, 1.0f) << "rows above and below the window are not kept";
    if (c.width * 9 == c.height * 16) {
        EXPECT_LT(sky->shownPart.width, 1.0f) << "nor columns beside it";
    }
    const float windowRows = sky->shownPart.height;
    {
        engine::Renderer renderer(surface.sdl);
        for (int i = 0; i < 4; ++i) {
            world().Step(1.0f / 60);
            renderer.Draw(world());
            renderer.FinishPictures(world());
        }
    }
    EXPECT_LT(sky->shownPart.height, windowRows * 0.9f) << "the sky behind the hills' ground is not kept";

    int frames = 0, outside = 0;
    std::string first;
    for (; frames < 6000 && GameplayController::State() != GameplayState::Finished; ++frames) {
        if (RoverController* rover = RoverController::CurrentRover.Get()) {
            rover->SetMaxBattery(1000);
            rover->SetBatteryLevel(1000);
        }
        if (auto* input = world().FindObjectOfType<InputController>()) input->SetGas(true);
        world().Step(1.0f / 60);
        engine::PoseInterpolation::DrawPoses poses(world());
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        const engine::Bounds view = camera->ViewBounds();
        const float slack = 0.5f / camera->pixelsPerUnit();  // half a pixel: rounding to whole pixels
        // Whether a layer in front of layer `i` fills the view from side to side up to `top`.
        auto hiddenUpTo = [&](size_t i, float top) {
            for (size_t j = i + 1; j < layers.size(); ++j) {
                float left = 1e30f, right = -1e30f, ground = -1e30f;
                for (engine::SpriteRenderer* s : layers[j]) {
                    const engine::Bounds b = s->bounds();
                    left = std::min(left, b.min().x);
                    right = std::max(right, b.max().x);
                    if (s->CoveredFromBottom() > 0)
                        ground =
                            std::max(ground, b.min().y + s->CoveredFromBottom() * (b.max().y - b.min().y));
                }
                if (left <= view.min().x && right >= view.max().x && ground >= top - slack) return true;
            }
            return false;
        };
        for (size_t i = 0; i < layers.size(); ++i) {
            for (engine::SpriteRenderer* sprite : layers[i]) {
                if (!sprite->gameObject().activeInHierarchy()) continue;
                const engine::Bounds box = sprite->bounds();
                const engine::Vec2 lo = box.min(), hi = box.max(), size = hi - lo;
                const engine::Rect& part = sprite->shownPart;
                // What of the sprite is in view, and what of it is kept, in world units.
                const float x0 = std::max(lo.x, view.min().x), x1 = std::min(hi.x, view.max().x);
                const float y0 = std::max(lo.y, view.min().y), y1 = std::min(hi.y, view.max().y);
                if (x0 >= x1 || y0 >= y1) continue;
                const float k0 = lo.x + part.x * size.x, k1 = lo.x + (part.x + part.width) * size.x;
                const float m0 = lo.y + part.y * size.y, m1 = lo.y + (part.y + part.height) * size.y;
                const bool below = y0 < m0 - slack && !hiddenUpTo(i, m0);
                if (x0 < k0 - slack || x1 > k1 + slack || below || y1 > m1 + slack) {
                    if (outside++ == 0)
                        first = sprite->gameObject().Path() + " in frame " + std::to_string(frames) +
                                ": shows x " + std::to_string(x0) + ".." + std::to_string(x1) + " y " +
                                std::to_string(y0) + ".." + std::to_string(y1) + ", keeps x " +
                                std::to_string(k0) + ".." + std::to_string(k1) + " y " + std::to_string(m0) +
                                ".." + std::to_string(m1);
                }
            }
        }
    }
    EXPECT_EQ(GameplayController::State(), GameplayState::Finished) << "the run reached the finish";
    EXPECT_GT(frames, 1000) << "driven all the way";
    EXPECT_EQ(outside, 0) << first;
}

INSTANTIATE_TEST_SUITE_P(Levels, BackgroundView,
                         ::testing::Values(ViewCase{"Level_Desert", 1280, 720},
                                           ViewCase{"Level_Glacier", 2400, 1080}));

}  // namespace
