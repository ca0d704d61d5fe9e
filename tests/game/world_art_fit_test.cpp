// Enemies and breakable objects rest on the ground as they are drawn: settled on a flat floor, the
// lowest row of their picture that is more than half covered lies on the ground line, neither sunk
// into it nor floating above it; the heavy roller's hit area reaches as far as its drawn body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "tests/engine/render_test_surface.h"
#include "tests/game/rover_test_support.h"

namespace {

// The floor's top is y = 0; the camera looks at the object from 100 pixels a unit, the art's own scale.
constexpr int kWidth = 400, kHeight = 300;
constexpr float kPixelsPerUnit = kHeight / 3.0f;
constexpr float kCameraY = 1.0f;

struct ArtCase {
    const char* name;
    const char* path;
};
std::ostream& operator<<(std::ostream& out, const ArtCase& c) {
    return out << c.name;
}

// How much of each pixel the picture covers, from drawing it once over black and once over white: a
// pixel drawn over with coverage a differs between the two by (1 - a) of full white.
class Coverage {
public:
    Coverage(engine::World& world, engine::Camera& camera)
        : _surface(kWidth, kHeight), _renderer(_surface.sdl) {
        camera.backgroundColor = engine::Color::Black();
        _renderer.Draw(world);
        _black.resize(kWidth * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) _black[y * kWidth + x] = _surface.Pixel(x, y);
        camera.backgroundColor = engine::Color::White();
        _renderer.Draw(world);
    }
    bool Covered(int x, int y) const {
        const SDL_Color b = _black[y * kWidth + x], w = _surface.Pixel(x, y);
        const int gap = (w.r - b.r) + (w.g - b.g) + (w.b - b.b);
        return gap <= 3 * 127;  // more than half covered
    }
    // The lowest row with a covered pixel, or -1.
    int LowestRow() const {
        for (int y = kHeight - 1; y >= 0; --y)
            for (int x = 0; x < kWidth; ++x)
                if (Covered(x, y)) return y;
        return -1;
    }
    // The farthest a covered pixel's centre lies from `centre` (pixels).
    float Reach(engine::Vec2 centre) const {
        float reach = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (Covered(x, y))
                    reach = std::max(reach, std::hypot(x + 0.5f - centre.x, y + 0.5f - centre.y));
        return reach;
    }

private:
    TestSurface _surface;
    engine::Renderer _renderer;
    std::vector<SDL_Color> _black;
};

class ArtOnFlatGround : public rover_test::RoverTest {
protected:
    void SetUp() override {
        RoverTest::SetUp();
        world().Scenes().CreateEmptyScene("Level");
        Floor();
        // A rover far ahead wakes the enemies (one it has passed wakes too) without coming near them.
        Spawn("scout", {300, 2, 0});
    }

    // The object dropped onto the floor and left to settle, with the camera on it.
    engine::GameObject* Settle(const std::string& path) {
        engine::GameObject* object = engine::Resources::Instantiate(path, engine::Vec3{0, 1.5f, 0}, 0);
        EXPECT_NE(object, nullptr) << path;
        if (!object) return nullptr;
        Step(240, 1.0f / 60.0f);
        // An enemy hops and rocks while it rolls; its idle's first frame is the pose it lands in.
        if (auto* animator = object->GetComponent<engine::Animator>()) animator->Play("Idle", 0);
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = kHeight / 2.0f / kPixelsPerUnit;
        const engine::Vec3 at = object->transform().position();
        cam->transform().SetPosition(engine::Vec3{at.x, kCameraY, -10});
        return object;
    }
    // Window row of the ground line and window point of a world position.
    static float GroundRow() { return kHeight / 2.0f + kCameraY * kPixelsPerUnit; }
    engine::Vec2 ToWindow(engine::Vec2 world) const {
        const engine::Vec3 c = camera->transform().position();
        return {kWidth / 2.0f + (world.x - c.x) * kPixelsPerUnit,
                kHeight / 2.0f - (world.y - c.y) * kPixelsPerUnit};
    }

    engine::Camera* camera = nullptr;
};

class ArtFit : public ArtOnFlatGround, public ::testing::WithParamInterface<ArtCase> {};

TEST_P(ArtFit, SettledOnFlatGroundItsPictureMeetsTheGroundLine) {
    engine::GameObject* object = Settle(GetParam().path);
    ASSERT_NE(object, nullptr);
    Coverage drawn(world(), *camera);
    const int lowest = drawn.LowestRow();
    ASSERT_GE(lowest, 0) << "nothing drawn";
    // The lowest covered row's lower edge against the ground line, in pixels: above it the object
    // floats, below it its picture sinks into the ground.
    EXPECT_NEAR(static_cast<float>(lowest + 1), GroundRow(), 2.0f)
        << GetParam().name << " rests with its picture " << (lowest + 1 - GroundRow())
        << " px below the ground line";
}

INSTANTIATE_TEST_SUITE_P(World, ArtFit,
                         ::testing::Values(ArtCase{"roller", "Objects/World/enemy_roller"},
                                           ArtCase{"heavy_roller", "Objects/World/enemy_heavy"},
                                           ArtCase{"crate", "Objects/World/crate"},
                                           ArtCase{"barrel", "Objects/World/barrel"},
                                           ArtCase{"ice_block", "Objects/World/ice_block"}),
                         [](const auto& info) { return std::string(info.param.name); });

using HeavyRoller = ArtOnFlatGround;

// What the rover can be seen to touch is what hits: the hit area's rim lies at the drawn body's reach.
TEST_F(HeavyRoller, HitAreaReachesAsFarAsItsDrawnBody) {
    engine::GameObject* object = Settle("Objects/World/enemy_heavy");
    ASSERT_NE(object, nullptr);
    engine::GameObject* hitArea = object->FindChild("HitArea");
    ASSERT_NE(hitArea, nullptr);
    auto* circle = hitArea->GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    Coverage drawn(world(), *camera);
    const float reach = drawn.Reach(ToWindow(object->transform().position().xy()));
    EXPECT_NEAR(circle->radius() * kPixelsPerUnit, reach, 3.0f);
}

}  // namespace
