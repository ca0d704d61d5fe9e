// The ground as a player sees it: a sloped stretch of terrain built from a path, its rock fill and its
// edge strip, drawn at the game's scale while the camera scrolls by fractions of a pixel. Nowhere below
// the top of the ground may the sky show through: no hairline between the strip and the fill, no step
// at a vertex, no pinhole where tiles meet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/terrain/terrain_builder.h"
#include "tests/engine/render_test_surface.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr int kWidth = 640, kHeight = 360;
constexpr float kOrthoSize = 3.8f;  // the levels' camera
constexpr float kPixelsPerUnit = kHeight / (2 * kOrthoSize);

class TerrainDrawing : public ::testing::Test {
protected:
    TerrainDrawing() : surface(kWidth, kHeight), renderer(surface.sdl) {
        world.Scenes().CreateEmptyScene("ground");
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = kOrthoSize;
        camera->backgroundColor = {1, 0, 1, 1};
    }
    // The ground of a real chunk of the game, its first vertex at the origin. What stands on it (the
    // game's enemies and crates, whose components the engine does not know) is left out.
    engine::TerrainBuilder* Chunk(const std::string& path) {
        auto file = engine::Resources::Resolve(path);
        if (!file) return nullptr;
        nlohmann::json doc = engine::Resources::ReadJson(*file);
        doc["root"].erase("children");
        static const std::filesystem::path root = [] {
            auto dir = std::filesystem::temp_directory_path() / "voltrover-ground-only";
            std::filesystem::create_directories(dir / "Ground");
            engine::Resources::AddRoot(dir.string());
            return dir;
        }();
        const std::string name = std::filesystem::path(path).filename().string() + "_" +
                                 std::filesystem::path(path).parent_path().filename().string();
        std::ofstream(root / "Ground" / (name + ".json")) << doc.dump();
        GameObject* chunk = engine::Resources::Instantiate("Ground/" + name);
        return chunk ? chunk->GetComponent<engine::TerrainBuilder>() : nullptr;
    }
    // Sky-coloured pixels more than a pixel below the path, with the camera at `at`.
    int HolesAt(const engine::TerrainBuilder& ground, Vec2 at) {
        camera->transform().SetPosition(Vec3{at.x, at.y, -10});
        world.Step(1.0f / 60.0f);
        renderer.Draw(world);
        std::vector<Vec2> path;
        ground.GetWorldPoints(path);
        int holes = 0;
        for (int x = 0; x < kWidth; ++x) {
            const float worldX = at.x + (float(x) + 0.5f - kWidth / 2.0f) / kPixelsPerUnit;
            auto next = std::find_if(path.begin(), path.end(), [&](Vec2 p) { return p.x > worldX; });
            // The chunk's own ends stand next to its neighbours in a level; here they stand in the sky.
            if (next == path.begin() || next == path.end() || worldX < path.front().x + 2 / kPixelsPerUnit ||
                worldX > path.back().x - 2 / kPixelsPerUnit) {
                continue;
            }
            const Vec2 a = *(next - 1), b = *next;
            const float worldY = a.y + (b.y - a.y) * (worldX - a.x) / (b.x - a.x);
            const int top = int(std::ceil(kHeight / 2.0f - (worldY - at.y) * kPixelsPerUnit)) + 1;
            for (int y = std::max(top, 0); y < kHeight; ++y) {
                SDL_Color c = surface.Pixel(x, y);
                holes += c.r > 240 && c.g < 15 && c.b > 240;
            }
        }
        return holes;
    }

    TestSurface surface;
    engine::World world;
    engine::Renderer renderer;
    engine::Camera* camera = nullptr;
};

TEST_F(TerrainDrawing, NoSkyShowsInsideTheGroundWhileTheCameraScrolls) {
    for (const char* path : {"Objects/Terrain/Desert/big_climb", "Objects/Terrain/Desert/bumps",
                             "Objects/Terrain/Ice/slow_climb", "Objects/Terrain/Factory/gantry_climb"}) {
        engine::TerrainBuilder* ground = Chunk(path);
        ASSERT_NE(ground, nullptr) << path;
        std::vector<Vec2> points;
        ground->GetWorldPoints(points);
        int holes = 0, frames = 0;
        // The camera follows the ground's rise, in steps that are no whole number of pixels.
        for (float x = points.front().x + 6; x < points.back().x - 6; x += 0.737f, ++frames) {
            auto near = std::find_if(points.begin(), points.end(), [&](Vec2 p) { return p.x >= x; });
            holes += HolesAt(*ground, {x, near->y + 1.3f});
        }
        EXPECT_EQ(holes, 0) << path << " over " << frames << " frames";
        engine::GameObject::Destroy(&ground->gameObject());
        world.Step(1.0f / 60.0f);
    }
}

}  // namespace
