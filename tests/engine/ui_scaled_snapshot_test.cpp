// A window marked to be drawn as one picture while it scales: in every frame of its growing in it is
// drawn from one texture made at its own size, which looks as the window drawn part by part does, give
// or take the smoothing of the scaling; a change under it shows in the next frame; at its own size it
// is drawn as usual, to the pixel, and the texture is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scaled_snapshot.h"
#include "engine/ui/text.h"
#include "tests/engine/render_test_surface.h"

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr int kWidth = 320, kHeight = 200;

class ScaledWindow : public ::testing::Test {
public:
    ScaledWindow() : surface(kWidth, kHeight), renderer(surface.sdl), twinSurface(kWidth, kHeight) {
        setenv("VR_SUBTREE_SNAPSHOTS", "0", 1);
        twin = std::make_unique<engine::Renderer>(twinSurface.sdl);
        unsetenv("VR_SUBTREE_SNAPSHOTS");
        world.Scenes().CreateEmptyScene("snapshot");
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = {0.2f, 0.5f, 0.3f, 1};

        GameObject* root = GameObject::Create("Windows");
        auto* canvas = root->AddComponent<engine::Canvas>();
        canvas->referenceResolution = {kWidth, kHeight};  // one unit a pixel
        canvas->matchWidthOrHeight = 1;
        window = GameObject::Create("Inner");
        window->SetParent(root, false);
        window->AddComponent<engine::RectTransform>()->SetSizeDelta({240, 168});
        window->AddComponent<engine::Image>()->sprite = "art/ui/window_panel.svg";
        window->AddComponent<engine::ScaledSnapshot>();
        GameObject* title = GameObject::Create("Title");
        title->SetParent(window, false);
        auto* titleRect = title->AddComponent<engine::RectTransform>();
        titleRect->SetSizeDelta({200, 40});
        titleRect->SetAnchoredPosition({0, 50});
        label = title->AddComponent<engine::Text>();
        label->text = "Level complete!";
        label->fontSize = 24;
        label->alignment = engine::TextAnchor::MiddleCenter;
        // A see-through square beside the panel: over nothing else of the window, its colour shows
        // whether the texture holds it blended once, as drawn directly, or twice.
        GameObject* glow = GameObject::Create("Glow");
        glow->SetParent(window, false);
        auto* glowRect = glow->AddComponent<engine::RectTransform>();
        glowRect->SetSizeDelta({30, 30});
        glowRect->SetAnchoredPosition({-140, 0});
        glow->AddComponent<engine::Image>()->color = {1, 1, 0.6f, 0.5f};
        button = GameObject::Create("Button");
        button->SetParent(window, false);
        auto* buttonRect = button->AddComponent<engine::RectTransform>();
        buttonRect->SetSizeDelta({100, 30});
        buttonRect->SetAnchoredPosition({0, -50});
        button->AddComponent<engine::Image>()->sprite = "art/ui/button_green.svg";
    }

    static std::vector<Uint32> Pixels(const TestSurface& s) {
        std::vector<Uint32> out;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const SDL_Color c = s.Pixel(x, y);
                out.push_back(Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b);
            }
        }
        return out;
    }
    // Draws the frame, and the same frame by a twin renderer that draws every part on its own.
    void Frame(float scale) {
        window->transform().SetLocalScale({scale, scale, 1});
        world.Step(1.0f / 60.0f);
        renderer.Draw(world);
        twin->Draw(world);
        renderer.FinishPictures(world);
        twin->FinishPictures(world);
    }
    // Pixels whose colour differs from the twin's by more than `tolerance` in a channel.
    int Differing(int tolerance) const {
        const auto got = Pixels(surface), want = Pixels(twinSurface);
        int n = 0;
        for (size_t i = 0; i < got.size(); ++i) {
            for (int shift : {0, 8, 16}) {
                if (std::abs(int((got[i] >> shift) & 255) - int((want[i] >> shift) & 255)) > tolerance) {
                    ++n;
                    break;
                }
            }
        }
        return n;
    }
    // The mean difference from the twin's pixels, in steps of a colour channel, over the box the
    // window covers at `scale` (its middle, as the pivot is).
    double MeanDifference(float scale) const {
        const auto got = Pixels(surface), want = Pixels(twinSurface);
        const int w = static_cast<int>(240 * scale) + 4, h = static_cast<int>(168 * scale) + 4;
        const int x0 = std::max(0, (kWidth - w) / 2), y0 = std::max(0, (kHeight - h) / 2);
        double sum = 0;
        long n = 0;
        for (int y = y0; y < std::min(kHeight, y0 + h); ++y) {
            for (int x = x0; x < std::min(kWidth, x0 + w); ++x, ++n) {
                const size_t i = size_t(y) * kWidth + size_t(x);
                for (int shift : {0, 8, 16})
                    sum += std::abs(int((got[i] >> shift) & 255) - int((want[i] >> shift) & 255)) / 3.0;
            }
        }
        return n ? sum / double(n) : 0;
    }

    TestSurface surface;
    engine::World world;
    engine::Renderer renderer;
    TestSurface twinSurface;
    std::unique_ptr<engine::Renderer> twin;
    GameObject* window = nullptr;
    engine::Text* label = nullptr;
    GameObject* button = nullptr;
};

TEST_F(ScaledWindow, GrowingWindowIsDrawnOnceAndLooksAsDrawnPartByPart) {
    Frame(0);
    for (float scale : {0.2f, 0.35f, 0.5f, 0.65f, 0.8f, 0.95f, 1.08f, 1.02f}) {
        SCOPED_TRACE(scale);
        Frame(scale);
        EXPECT_GT(renderer.snapshots().bytes(), 0);
        // The small window is mostly edges, where the smoothing differs most.
        EXPECT_LE(MeanDifference(scale), scale < 0.4f ? 20.0 : 10.0);
        const int glowX = kWidth / 2 - static_cast<int>(140 * scale), glowY = kHeight / 2;
        const SDL_Color glow = surface.Pixel(glowX, glowY), want = twinSurface.Pixel(glowX, glowY);
        EXPECT_NEAR(glow.r, want.r, 4);
        EXPECT_NEAR(glow.b, want.b, 4);
    }
    EXPECT_EQ(renderer.snapshots().draws(), 1);  // nothing under it changed while it grew
    Frame(1);
    EXPECT_EQ(renderer.snapshots().bytes(), 0);
    // At its own size it looks to the pixel as a window that never scaled: the same as drawn by a
    // renderer made for this frame (the twin kept the pictures of the sizes it grew through).
    engine::Renderer fresh(twinSurface.sdl);
    fresh.Draw(world);
    fresh.FinishPictures(world);
    fresh.Draw(world);
    EXPECT_EQ(Differing(0), 0);
}

TEST_F(ScaledWindow, ChangeUnderTheScaledWindowShowsInTheNextFrame) {
    struct Case {
        const char* what;
        void (*change)(ScaledWindow&);
    };
    const Case cases[] = {
        {"text", [](ScaledWindow& t) { t.label->SetText("+150 CR"); }},
        {"colour",
         [](ScaledWindow& t) {
             t.label->color = {1, 0.2f, 0.2f, 1};
         }},
        {"picture",
         [](ScaledWindow& t) { t.button->GetComponent<engine::Image>()->sprite = "art/ui/button_blue.svg"; }},
        {"place",
         [](ScaledWindow& t) {
             t.button->GetComponent<engine::RectTransform>()->SetAnchoredPosition({40, -40});
         }},
        {"hidden", [](ScaledWindow& t) { t.button->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame(0.7f);
        const long draws = renderer.snapshots().draws();
        const auto before = Pixels(surface);
        c.change(*this);
        Frame(0.7f);
        EXPECT_EQ(renderer.snapshots().draws(), draws + 1);
        EXPECT_NE(Pixels(surface), before);
        EXPECT_LE(MeanDifference(0.7f), 10.0);
        Frame(0.7f);
        EXPECT_EQ(renderer.snapshots().draws(), draws + 1);  // and only once
    }
}

}  // namespace
