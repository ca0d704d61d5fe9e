// The ground as a player sees it: a sloped stretch of terrain built from a path, its rock fill and its
// edge strip, drawn at the game's scale while the camera scrolls by fractions of a pixel. Nowhere below
// the top of the ground may the sky show through: no hairline between the strip and the fill, no step
// at a vertex, no pinhole where tiles meet. Drawn from copies of its pictures with the tint baked in, it
// looks as it does when the renderer tints every pixel itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/render/baked_texture_cache.h"
#include "engine/render/camera.h"
#include "engine/render/draw_context.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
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

    // The chunk's fill and edge drawn over a magenta sky, the pixels read back. With `baked` null the
    // renderer tints the pictures itself, pixel by pixel.
    std::vector<Uint32> DrawGround(engine::TerrainBuilder& ground, engine::BakedTextureCache* baked) {
        SDL_SetRenderDrawColor(surface.sdl, 255, 0, 255, 255);
        SDL_RenderClear(surface.sdl);
        engine::DrawStats stats;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        engine::DrawContext ctx;
        ctx.sdl = surface.sdl;
        ctx.textures = &textures;
        ctx.baked = baked;
        ctx.stats = &stats;
        ctx.worldToScreen = camera->WorldToScreenMatrix();
        ctx.pixelsPerUnit = camera->pixelsPerUnit();
        ctx.view = camera->ViewBounds();
        ctx.vertices = &vertices;
        ctx.indices = &indices;
        auto* mesh = ground.GetComponent<engine::MeshRenderer>();
        for (int i = 0; i < mesh->MeshCount(); ++i) mesh->Draw(ctx, i);
        SDL_RenderFlush(surface.sdl);
        std::vector<Uint32> pixels(size_t(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y) {
            const auto* row =
                reinterpret_cast<const Uint8*>(surface.surface->pixels) + y * surface.surface->pitch;
            std::memcpy(&pixels[size_t(y) * kWidth], row, kWidth * 4);
        }
        return pixels;
    }

    TestSurface surface;
    engine::TextureCache textures{surface.sdl};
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

// Two pictures of the ground agree where every pixel of each has its like in the other at most a
// pixel away (triangles cut differently light their edge pixels a little differently).
struct Agreement {
    int same = 0, near = 0, unlike = 0;
};
Agreement Compare(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    auto close = [](Uint32 p, Uint32 q) {
        for (int shift = 0; shift < 24; shift += 8) {
            if (std::abs(int((p >> shift) & 255) - int((q >> shift) & 255)) > 8) return false;
        }
        return true;
    };
    auto hasLike = [&](const std::vector<Uint32>& in, int x, int y, Uint32 p) {
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const int u = x + dx, v = y + dy;
                if (u >= 0 && v >= 0 && u < kWidth && v < kHeight &&
                    close(in[size_t(v) * kWidth + size_t(u)], p))
                    return true;
            }
        }
        return false;
    };
    Agreement r;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const size_t i = size_t(y) * kWidth + size_t(x);
            if (a[i] == b[i]) {
                ++r.same;
            } else if (hasLike(b, x, y, a[i]) && hasLike(a, x, y, b[i])) {
                ++r.near;
            } else {
                ++r.unlike;
            }
        }
    }
    return r;
}

TEST_F(TerrainDrawing, GroundFromBakedPicturesLooksAsWhenEveryPixelIsTinted) {
    // An untinted ground is drawn from the pictures' own pixels the same way: identical (the ramp's flat
    // stretches make upright rectangles of its edge, which SDL copies as such). Tinted ones differ in the
    // last bit of a colour, and where SDL copies a pair of tinted triangles as a rectangle instead of
    // filling them, by the odd pixel at a picture's sharp edges.
    struct Case {
        const char* path;
        bool identical;
    };
    for (const Case& c :
         {Case{"Objects/Terrain/Desert/bumps", true}, Case{"Objects/Terrain/Desert/ramp_drop", true},
          Case{"Objects/Terrain/Desert/canyon_stretch1", false},
          Case{"Objects/Terrain/Ice/glacier_stretch1", false},
          Case{"Objects/Terrain/Factory/core_stretch1", false}}) {
        engine::TerrainBuilder* ground = Chunk(c.path);
        ASSERT_NE(ground, nullptr) << c.path;
        std::vector<Vec2> points;
        ground->GetWorldPoints(points);
        engine::BakedTextureCache baked(surface.sdl);
        for (float share : {0.3f, 0.62f}) {
            const Vec2 at = points[size_t(float(points.size()) * share)];
            camera->transform().SetPosition(Vec3{at.x + 0.37f, at.y + 1.3f, -10});
            world.Step(1.0f / 60.0f);
            const std::vector<Uint32> plain = DrawGround(*ground, nullptr);
            const std::vector<Uint32> fromBaked = DrawGround(*ground, &baked);
            const Agreement r = Compare(plain, fromBaked);
            EXPECT_EQ(baked.bakes(), 2) << c.path << ": the fill and the edge, each baked once";
            // Untinted, the pictures' own textures serve: at most the edge's covered rows are copied
            // into the window's layout. Tinted, the fill and the edge each hold a copy of their own.
            if (c.identical) {
                EXPECT_LE(baked.copies(), 1) << c.path;
                EXPECT_EQ(r.same, kWidth * kHeight) << c.path << " at " << share;
            } else {
                EXPECT_GE(baked.copies(), 2) << c.path;
                EXPECT_GE(r.same, kWidth * kHeight * 97 / 100) << c.path << " at " << share;
                EXPECT_LE(r.unlike, kWidth * kHeight / 1000) << c.path << " at " << share;
            }
        }
        engine::GameObject::Destroy(&ground->gameObject());
        world.Step(1.0f / 60.0f);
    }
}

}  // namespace
