// A window's panel stretched out of its art's proportions is drawn from one copy at its drawn size,
// made when it comes into view or once it holds still again for a few frames after a change; the opaque parts
// of a settled copy, and of a panel in its art's proportions, hide the world and the interface drawn before
// them (a window's dimming), which are then not drawn there. Either way every frame looks as a renderer that
// never kept anything draws it: a panel that grows, changes colour, picture or size, or is cut by a mask.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/stretched_copies.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/render_test_surface.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr int kWidth = 320, kHeight = 160;
const char* const kPanel = "art/ui/window_panel.svg";  // 600 x 420
const char* const kButton = "art/ui/button_green.svg";

class StretchedPanel : public ::testing::Test {
protected:
    StretchedPanel() : surface(kWidth, kHeight), renderer(surface.sdl), twinSurface(kWidth, kHeight) {
        setenv("VR_STRETCHED_COPIES", "0", 1);
        twin = std::make_unique<engine::Renderer>(twinSurface.sdl);
        unsetenv("VR_STRETCHED_COPIES");
        renderer.stretched().minPixels = 0;  // this small window's panel is copied too
        world.Scenes().CreateEmptyScene("stretched");
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 4;  // 20 pixels per unit
        camera->backgroundColor = engine::Color::Black();
        // An opaque sky over the whole window, drawn at its own size (so covers can leave parts out).
        GameObject* sky = GameObject::Create("Sky");
        auto* s = sky->AddComponent<engine::SpriteRenderer>();
        s->sprite = "art/backgrounds/desert_sky.svg";
        s->size = {16, 8};

        GameObject* root = GameObject::Create("Windows");
        auto* canvas = root->AddComponent<engine::Canvas>();
        canvas->referenceResolution = {kWidth, kHeight};  // one unit a pixel
        canvas->matchWidthOrHeight = 1;
        holder = GameObject::Create("Holder");
        holder->SetParent(root, false);
        holder->AddComponent<engine::RectTransform>()->SetSizeDelta({kWidth, kHeight});
        // A window's dimming under the panel, shown by the tests that want it.
        dim = GameObject::Create("Dim");
        dim->SetParent(holder, false);
        auto* dimRect = dim->AddComponent<engine::RectTransform>();
        dimRect->SetAnchors({0, 0}, {1, 1});
        dimRect->SetSizeDelta({0, 0});
        auto* dimImage = dim->AddComponent<engine::Image>();
        dimImage->sprite = "art/ui/dim.svg";
        dimImage->color = {0, 0, 0, 0.45f};
        dim->SetActive(false);
        GameObject* o = GameObject::Create("Panel");
        o->SetParent(holder, false);
        rect = o->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({200, 120});  // wider than the art's proportions
        panel = o->AddComponent<engine::Image>();
        panel->sprite = kPanel;
    }

    std::vector<Uint32> Pixels(const TestSurface& s) const {
        std::vector<Uint32> out;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const SDL_Color c = s.Pixel(x, y);
                out.push_back(Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b);
            }
        }
        return out;
    }
    // Steps the world and draws it; the frame is also drawn by a twin renderer that copies nothing (so
    // the panel, drawn scaled, hides nothing either) but has seen the same frames: what it must look like.
    void Frame() {
        world.Step(1.0f / 60.0f);
        renderer.Draw(world);
        twin->Draw(world);
        expected = Pixels(twinSurface);
        // As headless runs do: pictures asked for ahead are in before the next frame, for both alike.
        renderer.FinishPictures(world);
        twin->FinishPictures(world);
    }
    // Window pixels whose red, green or blue differ from the twin's at all.
    int Differing() const {
        const std::vector<Uint32> got = Pixels(surface);
        int n = 0;
        for (size_t i = 0; i < got.size(); ++i) {
            for (int shift : {0, 8, 16}) {
                if (std::abs(int((got[i] >> shift) & 255) - int((expected[i] >> shift) & 255)) > 0) {
                    ++n;
                    break;
                }
            }
        }
        return n;
    }
    void Settle() {
        for (int i = 0; i < engine::StretchedCopies::kSteadyFrames + 1; ++i) Frame();
    }

    TestSurface surface;
    engine::World world;
    engine::Renderer renderer;
    TestSurface twinSurface;
    std::unique_ptr<engine::Renderer> twin;
    GameObject* holder = nullptr;
    GameObject* dim = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::Image* panel = nullptr;
    std::vector<Uint32> expected;
};

TEST_F(StretchedPanel, PanelIsCopiedWhenItComesIntoViewAndStaysOneCopy) {
    Frame();
    EXPECT_EQ(renderer.stretched().made(), 1);
    EXPECT_EQ(Differing(), 0);
    Settle();
    EXPECT_EQ(renderer.stretched().made(), 1);
    EXPECT_EQ(renderer.stretched().bytes(), 200L * 120 * 4);
    EXPECT_EQ(Differing(), 0);
    // Held still, it stays one copy.
    Settle();
    EXPECT_EQ(renderer.stretched().made(), 1);
    EXPECT_EQ(Differing(), 0);
}

TEST_F(StretchedPanel, PanelInItsArtsProportionsHidesTheSkyAndTheDimmingUnderIt) {
    rect->SetSizeDelta({210, 147});  // 600 x 420 at a third
    Frame();
    Settle();
    const long skyOnly = renderer.stats().lastFrame.coveredPixels;
    EXPECT_GT(skyOnly, 150L * 100);  // the sky under the panel's body
    EXPECT_EQ(Differing(), 0);
    dim->SetActive(true);
    Frame();
    // The dimming leaves out as much of itself as the sky does.
    EXPECT_GE(renderer.stats().lastFrame.coveredPixels, 2 * skyOnly);
    EXPECT_EQ(Differing(), 0);
}

TEST_F(StretchedPanel, CopiedStretchedPanelHidesTheSkyAndTheDimmingUnderItsBody) {
    dim->SetActive(true);
    Frame();
    EXPECT_EQ(renderer.stats().lastFrame.coveredPixels, 0);  // copied while drawn: nothing was left out
    Frame();
    ASSERT_EQ(renderer.stretched().made(), 1);
    // The sky and the dimming both leave out the copy's body (most of its 200 x 120 pixels).
    EXPECT_GT(renderer.stats().lastFrame.coveredPixels, 2L * 150 * 80);
    EXPECT_EQ(Differing(), 0);
}

TEST_F(StretchedPanel, GrowingPanelIsNotCopiedAgainUntilItHoldsStill) {
    // Copied as it comes into view at half its size, then drawn scaled while it grows.
    for (int i = 6; i <= 12; ++i) {
        rect->transform().SetLocalScale({i / 12.0f, i / 12.0f, 1});
        Frame();
        EXPECT_EQ(Differing(), 0) << "frame " << i;
    }
    EXPECT_EQ(renderer.stretched().made(), 1);
    Settle();
    EXPECT_EQ(renderer.stretched().made(), 2);
    EXPECT_EQ(Differing(), 0);
}

TEST_F(StretchedPanel, ChangesToASettledPanelShowInTheNextFrame) {
    struct Case {
        const char* what;
        void (*change)(engine::Image&, engine::RectTransform&);
    };
    const Case cases[] = {
        {"colour",
         [](engine::Image& i, engine::RectTransform&) {
             i.color = {1, 0.3f, 0.3f, 1};
         }},
        {"see-through",
         [](engine::Image& i, engine::RectTransform&) {
             i.color = {1, 1, 1, 0.5f};
         }},
        {"picture", [](engine::Image& i, engine::RectTransform&) { i.sprite = kButton; }},
        {"size",
         [](engine::Image&, engine::RectTransform& r) {
             r.SetSizeDelta({240, 100});
         }},
        {"place",
         [](engine::Image&, engine::RectTransform& r) {
             r.SetAnchoredPosition({30.5f, -10});
         }},
        {"hidden", [](engine::Image& i, engine::RectTransform&) { i.gameObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel->color = {1, 1, 1, 1};
        panel->sprite = kPanel;
        panel->gameObject().SetActive(true);
        rect->SetSizeDelta({200, 120});
        rect->SetAnchoredPosition({0, 0});
        Settle();
        ASSERT_GT(renderer.stretched().bytes(), 0);
        c.change(*panel, *rect);
        Frame();
        EXPECT_EQ(Differing(), 0);
    }
}

TEST_F(StretchedPanel, PanelCutByAMaskHidesOnlyWhatShowsOfIt) {
    // The mask lets the middle 100 pixels of the panel show: the sky beside them is drawn.
    rect->SetSizeDelta({210, 147});
    holder->GetComponent<engine::RectTransform>()->SetSizeDelta({100, kHeight});
    holder->AddComponent<engine::RectMask2D>();
    Frame();
    Settle();
    EXPECT_GT(renderer.stats().lastFrame.coveredPixels, 0);
    EXPECT_LT(renderer.stats().lastFrame.coveredPixels, 100L * 147);
    EXPECT_EQ(Differing(), 0);
}

}  // namespace
