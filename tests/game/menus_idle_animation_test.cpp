// The title screens are never still: on the splash and the main menu the stars twinkle and the
// planet's ring sways, on the main menu the rover's wheels turn and its body bobs, on the splash the
// logo breathes. Two frames some time apart differ where these are drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/render_test_surface.h"
#include "tests/game/menus_test_support.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// An element's drawn rectangle, or the left part of it (the stars' strip is crossed by the planet on
// the right).
struct Region {
    std::string path;
    float left = 1;
};
struct IdleCase {
    const char* scene;
    std::vector<Region> moving;  // regions that change
};
std::ostream& operator<<(std::ostream& out, const IdleCase& c) {
    return out << c.scene;
}

class IdleAnimation : public menus_test::MenuTest, public ::testing::WithParamInterface<IdleCase> {
protected:
    std::vector<SDL_Color> Snapshot(TestSurface& surface) {
        std::vector<SDL_Color> pixels(kWidth * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) pixels[y * kWidth + x] = surface.Pixel(x, y);
        return pixels;
    }
    // Pixels inside the element's drawn rectangle that differ between the two frames.
    int Changed(const Region& region, const std::vector<SDL_Color>& a, const std::vector<SDL_Color>& b) {
        auto* rect = Get<engine::RectTransform>(region.path);
        EXPECT_NE(rect, nullptr) << region.path;
        if (!rect) return 0;
        engine::Rect r = rect->ScreenRect();
        r.width *= region.left;
        int changed = 0;
        for (int y = std::max(0, static_cast<int>(r.y));
             y < std::min(kHeight, static_cast<int>(r.y + r.height)); ++y) {
            for (int x = std::max(0, static_cast<int>(r.x));
                 x < std::min(kWidth, static_cast<int>(r.x + r.width)); ++x) {
                const SDL_Color p = a[y * kWidth + x], q = b[y * kWidth + x];
                changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 12;
            }
        }
        return changed;
    }
};

TEST_P(IdleAnimation, TwoFramesAFewTenthsOfASecondApartDifferWhereThingsMove) {
    TestSurface surface(kWidth, kHeight);
    engine::Renderer renderer(surface.sdl);
    Open(GetParam().scene);
    Frame(15);  // half a second in
    renderer.Draw(world());
    const auto first = Snapshot(surface);
    Frame(12);  // four tenths of a second later
    renderer.Draw(world());
    const auto second = Snapshot(surface);
    for (const Region& region : GetParam().moving)
        EXPECT_GT(Changed(region, first, second), 100) << region.path << " did not move";
}

const IdleCase kMainMenu{"MainMenu",
                         {{"Canvas/Background/Stars", 0.6},
                          {"Canvas/Background/Planet/RingFront"},
                          {"Canvas/Background/Rover/WheelBack"},
                          {"Canvas/Background/Rover/WheelFront"},
                          {"Canvas/Background/Rover/Body"}}};
const IdleCase kSplash{
    "Splash", {{"SplashCanvas/Stars", 0.25}, {"SplashCanvas/Planet/RingFront"}, {"SplashCanvas/Logo"}}};

INSTANTIATE_TEST_SUITE_P(Menus, IdleAnimation, ::testing::Values(kMainMenu, kSplash),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
