// How long a level-like frame takes to draw with the software renderer at 1920 x 1080, offscreen:
// four parallax layers, two terrain chunks (TerrainBuilder's fill and surface strip), 60 sprites (a fifth of
// them turning, as wheels and rolling enemies do) and 20 HUD labels, one of which changes every few frames
// like the distance readout. The camera scrolls along the level while it runs. Reported against the
// 16.7 ms budget of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/terrain/terrain_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr double kBudgetMs = 1000.0 / 60.0;

struct Layer {
    std::vector<Transform*> copies;
    float parallax;  // share of the camera's movement the layer follows
    float width;
};

struct Level {
    World world;
    Camera* camera = nullptr;
    std::vector<Layer> layers;
    std::vector<Transform*> turning;
    Text* distance = nullptr;

    GameObject* Sprite(const std::string& name, const std::string& picture, Vec3 at, Vec2 size, int layer,
                       int order) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite = picture;
        s->size = size;
        s->sortingLayer = layer;
        s->sortingOrder = order;
        return o;
    }

    enum Part { kLayers = 1, kTerrain = 2, kProps = 4, kLabels = 8, kAll = 15 };

    explicit Level(int parts) {
        world.Scenes().CreateEmptyScene("bench");
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition(Vec3{0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 6;  // 90 pixels per unit; the view is 21.3 x 12 units

        const char* pictures[4] = {"art/backgrounds/desert_sky.svg", "art/backgrounds/desert_far.svg",
                                   "art/backgrounds/desert_mid.svg", "art/backgrounds/desert_near.svg"};
        const float parallax[4] = {0.95f, 0.8f, 0.6f, 0.35f};
        for (int i = 0; i < 4 && (parts & kLayers); ++i) {
            Layer layer{{}, parallax[i], 24};
            for (int k = 0; k < 2; ++k) {
                GameObject* o = Sprite("Layer" + std::to_string(i), pictures[i],
                                       {-12 + k * 24.0f, 0, 40.0f - i}, {24, 12}, -10 + i, 0);
                layer.copies.push_back(&o->transform());
            }
            layers.push_back(layer);
        }
        for (int i = 0; i < 2 && (parts & kTerrain); ++i) {
            // Terrain chunks as the streamer makes them: 24 units of rolling path, filled to below the
            // screen.
            std::vector<Vec2> path;
            for (int k = 0; k <= 96; ++k) {
                float x = 0.25f * float(k);
                path.push_back({x, -3.0f + 0.8f * std::sin((x + 24.0f * float(i)) * 0.45f)});
            }
            GameObject* chunk = GameObject::Create("Terrain" + std::to_string(i));
            chunk->transform().SetPosition(Vec3{-12.0f + 24.0f * float(i), 0, 0});
            chunk->SetActive(false);  // fields first, then it wakes and builds
            auto* terrain = chunk->AddComponent<TerrainBuilder>();
            terrain->SetPoints(path);
            terrain->SetFillBottom(-7);
            LoadContext ctx;
            nlohmann::json fields = {{"fillTexture", "art/terrain/fill_rock.svg"},
                                     {"fillTileSize", 2.5},
                                     {"edgeTexture", "art/terrain/edge_rock.svg"},
                                     {"edgeHeight", 0.7},
                                     {"edgeTileLength", 3}};
            FieldVisitor visitor(fields, ctx);
            terrain->Fields(visitor);
            chunk->AddComponent<MeshRenderer>();
            chunk->SetActive(true);
        }
        const char* props[6] = {"art/rover/wheel_basic.svg", "art/world/crate.svg",
                                "art/world/barrel.svg",      "art/world/enemy_roller.svg",
                                "art/world/bullet.svg",      "art/world/crate_piece_1.svg"};
        for (int i = 0; i < 60 && (parts & kProps); ++i) {
            float x = -10.0f + (i % 20) * 1.05f, y = -2.4f + (i / 20) * 1.6f;
            GameObject* o =
                Sprite("Prop" + std::to_string(i), props[i % 6], {x, y, 0}, {0.9f, 0.9f}, 0, i % 3);
            if (i % 5 == 0) turning.push_back(&o->transform());
        }

        if (!(parts & kLabels)) return;
        GameObject* hud = GameObject::Create("Hud");
        auto* canvas = hud->AddComponent<Canvas>();
        canvas->referenceResolution = {1280, 720};
        canvas->matchWidthOrHeight = 1;
        for (int i = 0; i < 20; ++i) {
            GameObject* o = GameObject::Create("Label" + std::to_string(i));
            o->SetParent(hud, false);
            auto* rt = o->AddComponent<RectTransform>();
            rt->SetAnchors({0, 1}, {0, 1});
            rt->SetPivot({0, 1});
            rt->SetSizeDelta({300, 30});
            rt->SetAnchoredPosition({20.0f + (i % 4) * 310.0f, -20.0f - (i / 4) * 34.0f});
            auto* t = o->AddComponent<Text>();
            t->fontSize = 22;
            t->bold = i % 2 == 0;
            t->text = i == 0 ? "0m" : "Label " + std::to_string(i) + ": Ąę Çğ Жы";
            if (i == 0) distance = t;
        }
    }

    // The camera sways back and forth over the props, so every frame shows the same amount of work.
    void Advance(long frame) {
        Vec3 c = camera->transform().position();
        const float x = 2.0f * std::sin(float(frame) * 0.05f);
        const float step = x - c.x;
        camera->transform().SetPosition(Vec3{x, c.y, c.z});
        for (Layer& layer : layers) {
            for (Transform* t : layer.copies) {
                Vec3 p = t->position();
                p.x += layer.parallax * step;
                t->SetPosition(p);
            }
        }
        for (Transform* t : turning) t->SetLocalRotation(t->localRotation() - 6);
        if (distance && frame % 6 == 0) distance->SetText(std::to_string(frame / 6) + "m");
    }
};

// SDL's software renderer drawing into a memory surface: what the offscreen host draws with, minus
// the copy to a window that no one sees.
struct Sdl {
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    Sdl() {
        target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
        if (renderer) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        Screen::SetSize(kWidth, kHeight);
    }
    ~Sdl() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
    }
};

// Argument: which parts of the level to draw (Level::Part bits); the whole frame is what counts,
// the parts show where its time goes.
void BM_LevelFrame1080p(benchmark::State& state) {
    Sdl sdl;
    if (!sdl.renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    Resources::AddRoot(VR_SOURCE_ASSETS);
    Level level(static_cast<int>(state.range(0)));
    Renderer renderer(sdl.renderer);
    long frame = 0;
    // Warm up: the first frames rasterise every picture and label once.
    for (int i = 0; i < 5; ++i, ++frame) {
        level.Advance(frame);
        level.world.Update(1.0f / 60.0f);
        renderer.Draw(level.world);
        level.world.EndFrame();
    }
    const long rasterizedBefore = renderer.stats().imageRasterizations;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        level.Advance(frame++);
        level.world.Update(1.0f / 60.0f);
        renderer.Draw(level.world);
        SDL_RenderPresent(sdl.renderer);
        level.world.EndFrame();
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double perFrame = ms / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["ms_per_frame"] = perFrame;
    state.counters["budget_ms"] = kBudgetMs;
    state.counters["share_of_budget"] = perFrame / kBudgetMs;
    state.counters["draw_calls"] = static_cast<double>(renderer.stats().lastFrame.drawCalls);
    state.counters["triangles"] = static_cast<double>(renderer.stats().lastFrame.trianglesDrawn);
    state.counters["pictures_rasterised"] =
        static_cast<double>(renderer.stats().imageRasterizations - rasterizedBefore);
}
BENCHMARK(BM_LevelFrame1080p)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->ArgName("parts")
    ->Arg(Level::kAll)
    ->Arg(Level::kLayers)
    ->Arg(Level::kTerrain)
    ->Arg(Level::kProps)
    ->Arg(Level::kLabels);

}  // namespace

BENCHMARK_MAIN();
