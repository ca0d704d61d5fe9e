// How fast each level simulates without drawing: the level scene is loaded, the gas pedal is held
// from the start until the run ends at the finish, and the frames are stepped as fast as they go. The
// rover carries the second gun step, so it shoots the enemies it meets while it runs over the rest and
// smashes the breakable objects, whose pieces pile up as debris along the way. The
// rover gets a battery that lasts the whole way, so the drive covers the level from start to finish
// whatever the battery upgrades are tuned to. The
// figure is simulated seconds per wall-clock second ("x real time"). Beside it, Box2D's own share of
// the same run: only the time inside Box2D's steps is counted, so the bare Box2D side steps exactly
// the bodies the game has in its world at each moment (the chunks streamed in, the enemies awake, the
// debris flying). Their ratio, game / raw, is the part of the game's frame time that Box2D takes (1
// would be a game that costs nothing besides its physics). Both come from one run, so the noise of a
// shared machine falls on both alike; the level is played VR_LEVEL_RUNS times (9 unless told, after
// one run left out to warm up), each figure is the median over the runs, and the ratio is the median
// of the runs' own ratios, printed with the lowest and highest run. Google Benchmark's own time
// column counts the scene loads as well and is not the figure.
// Prints both, their ratio and the peak memory of the process.
//
// Every level scene of the catalog is measured (game and raw Box2D), with the enemies destroyed, the
// objects broken and the bodies left in the world at the end of the run.
//
// The growth benchmark builds flat levels of 4 to 24 chunks with 40 crates resting on each and streams
// them as the camera would, moving along at 10 units a second; it prints the cost
// of a simulated second for each length against the 4-chunk level's (flat: the cost follows what is
// near the camera, not the level's length).
//
// VR_LEVEL_PROBE=1 prints the run second by second instead (rover position, distance, energy, state);
// VR_LEVEL_SCENE measures one level scene only, VR_LEVEL_DRIVE other held pedals (a comma-separated list
// of gas, brake, turbo, back, forward, and later changes as "gas;9.5=brake,forward") and
// VR_LEVEL_BATTERY another battery capacity (0 keeps the rover's own, which the probe does by default).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <sys/resource.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_level_start.h"
#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/terrain/terrain_builder.h"
#include "game/data/gameplay_context.h"
#include "game/data/level_info.h"
#include "game/data/level_settings.h"
#include "game/data/progress_manager.h"
#include "game/data/rover_info.h"
#include "game/data/rover_settings.h"
#include "game/rover/input_controller.h"
#include "game/rover/rover_controller.h"
#include "game/world/gameplay_controller.h"
#include "game/world/level_tally.h"
#include "game/world/terrain_controller.h"

namespace {

using bench::ArmTheGun;
using bench::Env;
using bench::FreshStart;

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxFrames = 60 * 240;  // four minutes of game time: a run that long is stuck

// One level scene in a world of its own, with a pedal held from the first frame.
struct LevelRun {
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    GameplayController* session = nullptr;
    int frames = 0;

    // battery > 0 replaces the rover's battery capacity (and fills it).
    LevelRun(const std::string& scene, float battery) {
        FreshStart("level-bench");
        // The random source as a new start seeds it, so every run of a level (either side's) is the
        // same run, body for body.
        engine::Random::Seed(1);
        ArmTheGun(scene, false);
        world->Scenes().LoadSceneNow(scene);
        session = world->FindObjectOfType<GameplayController>();
        world->Step(kFrame);  // first frame: the rover is spawned and assembles itself
        ++frames;
        RoverController* rover = RoverController::CurrentRover.Get();
        if (rover && battery > 0) {
            rover->SetMaxBattery(battery);
            rover->SetBatteryLevel(battery);
        }
        std::string drive = Env("VR_LEVEL_DRIVE", "gas");
        Press(drive.substr(0, drive.find(';')));
    }

    // A comma-separated list of held pedals: gas, brake, turbo, back, forward.
    void Press(const std::string& pedals) {
        auto* input = world->FindObjectOfType<InputController>();
        if (!input) return;
        auto held = [&](const char* name) {
            return ("," + pedals + ",").find(std::string(",") + name + ",") != std::string::npos;
        };
        input->SetGas(held("gas"));
        input->SetBreak(held("brake"));
        input->SetTurbo(held("turbo"));
        input->SetBack(held("back"));
        input->SetFrw(held("forward"));
    }

    bool Finished() const { return GameplayController::State() == GameplayState::Finished; }

    void Frame() {
        world->Step(kFrame);
        ++frames;
    }
};

// Plays the level to the end of the run; returns the simulated seconds.
float BenchBattery() {
    const char* battery = std::getenv("VR_LEVEL_BATTERY");
    return battery ? std::strtof(battery, nullptr) : 1000.0f;
}

// Kept out of line so a profiler can count exactly the timed frames (valgrind --toggle-collect).
[[gnu::noinline]] double PlayToFinish(LevelRun& run) {
    while (!run.Finished() && run.frames < kMaxFrames) run.Frame();
    return run.frames * static_cast<double>(kFrame);
}

// What one level's runs came to.
struct LevelFigures {
    double gameRealtime = 0;
    double rawRealtime = 0;
    double gameSeconds = 0;
    double ratio = 0, ratioLow = 0, ratioHigh = 0;  // game / raw: the median run's, and the extremes
    int enemiesDestroyed = 0;
    int objectsBroken = 0;
    size_t bodies = 0;  // rigid bodies left in the world when the run ended (debris included)
};
std::vector<std::pair<std::string, LevelFigures>> g_levels;

LevelFigures& FiguresOf(const std::string& scene) {
    for (auto& [name, figures] : g_levels) {
        if (name == scene) return figures;
    }
    return g_levels.emplace_back(scene, LevelFigures{}).second;
}

// The level scenes of the catalog in story order, each once (or the one VR_LEVEL_SCENE names).
std::vector<std::string> LevelScenes() {
    if (const char* one = std::getenv("VR_LEVEL_SCENE"); one && *one) return {one};
    std::vector<std::string> scenes;
    for (const LevelInfo& level : LevelSettings::Instance()->LevelsInfo) {
        if (std::find(scenes.begin(), scenes.end(), level.SceneName) == scenes.end()) {
            scenes.push_back(level.SceneName);
        }
    }
    return scenes;
}

// One timed run: the whole of it, start of the first frame to the end of the last, and the part of
// it spent inside Box2D's own steps. The clock read around each step costs both sides alike (some
// tens of nanoseconds a step, against tens of microseconds of stepping).
struct RunTimes {
    double wall = 0, box2d = 0, simulated = 0, stepped = 0;
};

RunTimes TimeRun(const std::string& scene, LevelFigures& figures, benchmark::State& state) {
    auto run = std::make_unique<LevelRun>(scene, BenchBattery());
    auto& physics = run->world->System<engine::PhysicsWorld>();
    const auto stepsBefore = run->world->Clock().fixedStepCount;
    physics.MeasureBox2DSteps(true);
    RunTimes times;
    auto t0 = Clock::now();
    times.simulated = PlayToFinish(*run);
    times.wall = std::chrono::duration<double>(Clock::now() - t0).count();
    times.box2d = physics.box2dStepSeconds();
    times.stepped = static_cast<double>(run->world->Clock().fixedStepCount - stepsBefore) *
                    run->world->Clock().fixedDeltaTime;
    figures.gameSeconds = times.simulated;
    if (!run->Finished()) state.SkipWithError("the scripted drive never ended the run");
    const LevelTally& tally = LevelTally::Of(*run->world);
    figures.enemiesDestroyed = tally.EnemiesDestroyed(run->world->Scenes().ActiveScene());
    figures.objectsBroken = tally.ObjectsBroken(run->world->Scenes().ActiveScene());
    figures.bodies = run->world->FindObjectsOfType<engine::Rigidbody2D>().size();
    return times;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Each iteration plays the level once and takes both figures from that same run, so the game and
// its Box2D part always meet the same machine (another process waking up, the clock speed, the
// caches); every figure is the median over the runs. A run played first and left out warms up.
void BM_Level(benchmark::State& state, const std::string& scene) {
    LevelFigures& figures = FiguresOf(scene);
    TimeRun(scene, figures, state);
    std::vector<double> game, raw, ratio;
    for (auto _ : state) {
        const RunTimes times = TimeRun(scene, figures, state);
        const double gameRealtime = times.simulated / times.wall;
        const double rawRealtime = times.stepped / times.box2d;
        game.push_back(gameRealtime);
        raw.push_back(rawRealtime);
        ratio.push_back(gameRealtime / rawRealtime);
    }
    figures.gameRealtime = Median(game);
    figures.rawRealtime = Median(raw);
    figures.ratio = Median(ratio);
    figures.ratioLow = ratio.empty() ? 0 : *std::min_element(ratio.begin(), ratio.end());
    figures.ratioHigh = ratio.empty() ? 0 : *std::max_element(ratio.begin(), ratio.end());
    state.counters["game_x_realtime"] = figures.gameRealtime;
    state.counters["raw_x_realtime"] = figures.rawRealtime;
    state.counters["game_over_raw"] = figures.ratio;
    state.counters["run_seconds"] = figures.gameSeconds;
    state.counters["enemies"] = figures.enemiesDestroyed;
    state.counters["objects"] = figures.objectsBroken;
    state.counters["bodies"] = static_cast<double>(figures.bodies);
}

// ---- growth ----

constexpr float kGrowthChunkLength = 60;
constexpr int kGrowthBodiesPerChunk = 40;
constexpr float kGrowthCameraSpeed = 10;       // units per second
constexpr float kGrowthDriveSeconds = 15;      // the same stretch of every level: the first chunks
std::vector<std::pair<int, double>> g_growth;  // chunks, simulated seconds per wall second

// A flat level of `chunks` chunks with crates along each, streamed by a camera that moves on.
struct GrowthLevel {
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    TerrainController* terrain = nullptr;
    float cameraX = 0;

    explicit GrowthLevel(int chunks) {
        world->Scenes().CreateEmptyScene("Growth");
        engine::GameObject* root = world->CreateObject("Terrain");
        terrain = root->AddComponent<TerrainController>();
        for (int c = 0; c < chunks; ++c) {
            engine::GameObject* chunk = world->CreateObject("Chunk" + std::to_string(c));
            chunk->SetParent(root, false);
            chunk->transform().SetPosition(engine::Vec3{c * kGrowthChunkLength, 0, 0});
            auto* ground = chunk->AddComponent<engine::TerrainBuilder>();
            ground->SetPoints({{0, 0}, {kGrowthChunkLength, 0}});
            ground->Rebuild();
            terrain->Chunks.emplace_back(ground);
            for (int b = 0; b < kGrowthBodiesPerChunk; ++b) {
                engine::GameObject* crate = world->CreateObject("Crate");
                crate->SetParent(chunk, false);
                crate->transform().SetLocalPosition(
                    {1.0f + b * (kGrowthChunkLength - 2) / kGrowthBodiesPerChunk, 0.5f, 0});
                crate->AddComponent<engine::Rigidbody2D>();
                crate->AddComponent<engine::BoxCollider2D>()->SetSize({0.9f, 0.9f});
            }
        }
        world->Step(kFrame);  // the streamer's first frame: chunk 0 only
    }

    void Frame() {
        cameraX += kGrowthCameraSpeed * kFrame;
        terrain->ProcessTerrain({cameraX, 0, 0});
        world->Step(kFrame);
    }
};

void BM_Growth(benchmark::State& state) {
    const int chunks = static_cast<int>(state.range(0));
    const int frames = static_cast<int>(kGrowthDriveSeconds / kFrame);
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<GrowthLevel>(chunks);
        state.ResumeTiming();
        auto t0 = Clock::now();
        for (int i = 0; i < frames; ++i) level->Frame();
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        simulated += frames * static_cast<double>(kFrame);
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
    state.counters["x_realtime"] = simulated / wall;
    g_growth.emplace_back(chunks, simulated / wall);
}

void RegisterLevels() {
    const char* runs = std::getenv("VR_LEVEL_RUNS");
    const int iterations = runs && std::atoi(runs) > 0 ? std::atoi(runs) : 9;
    for (const std::string& scene : LevelScenes()) {
        benchmark::RegisterBenchmark(("BM_Level/" + scene).c_str(), BM_Level, scene)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations);
    }
    auto* growth = benchmark::RegisterBenchmark("BM_Growth", BM_Growth);
    for (int chunks : {4, 8, 12, 16, 20, 24}) growth->Arg(chunks);
    growth->Unit(benchmark::kMillisecond)->Iterations(3);
}

// Second by second: where the rover is and what it has left.
// "gas;9.5=brake;12=none": the pedals held from the start, then from those times on.
struct DriveProgram {
    std::vector<std::pair<double, std::string>> steps;
    explicit DriveProgram(const std::string& text) {
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find(';', start);
            std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            size_t eq = part.find('=');
            if (eq == std::string::npos)
                steps.emplace_back(0.0, part);
            else
                steps.emplace_back(std::atof(part.substr(0, eq).c_str()), part.substr(eq + 1));
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
};

int Probe() {
    const char* battery = std::getenv("VR_LEVEL_BATTERY");
    LevelRun run(Env("VR_LEVEL_SCENE", "Level_Desert"), battery ? std::strtof(battery, nullptr) : 0.0f);
    DriveProgram program(Env("VR_LEVEL_DRIVE", "gas"));
    size_t nextStep = 1;
    std::printf("finish distance %d\n", run.session ? run.session->FinishDistance() : -1);
    int lastState = -1;
    while (run.frames < kMaxFrames) {
        if (nextStep < program.steps.size() && run.frames * kFrame >= program.steps[nextStep].first) {
            run.Press(program.steps[nextStep++].second);
        }
        run.Frame();
        RoverController* rover = RoverController::CurrentRover.Get();
        int stateNow = static_cast<int>(GameplayController::State());
        if (run.frames % 60 == 0 || stateNow != lastState || std::getenv("VR_LEVEL_PROBE")[0] == '2') {
            engine::Vec3 p = rover ? rover->GetPosition() : engine::Vec3{};
            std::printf(
                "t=%6.2f x=%7.2f y=%6.2f dist=%4d battery=%5.2f turbo=%5.2f v=%5.2f rot=%6.1f state=%d "
                "upside=%d\n",
                run.frames * kFrame, p.x, p.y, rover ? rover->Distance() : -1,
                rover ? rover->BatteryLevel() : 0.f, rover ? rover->TurboLevel() : 0.f,
                rover ? rover->Velocity() : 0.f, rover ? rover->transform().rotation() : 0.f, stateNow,
                rover ? rover->IsUpsideDown() : 0);
            lastState = stateNow;
        }
        if (run.Finished() && run.frames % 60 == 0) break;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsole(false);
    engine::Resources::AddRoot(VR_SOURCE_ASSETS);
    engine::Resources::AddRoot(VR_GENERATED_ASSETS);
    if (std::getenv("VR_LEVEL_PROBE")) return Probe();
    benchmark::Initialize(&argc, argv);
    RegisterLevels();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [scene, f] : g_levels) {
        if (f.gameRealtime <= 0 || f.rawRealtime <= 0) continue;
        std::printf(
            "%s: %.1f s of game time, %d enemies destroyed, %d objects broken, %zu bodies at the end; "
            "game: %.0fx real time, raw Box2D: %.0fx real time, game / raw: %.2f (runs %.2f to %.2f)\n",
            scene.c_str(), f.gameSeconds, f.enemiesDestroyed, f.objectsBroken, f.bodies, f.gameRealtime,
            f.rawRealtime, f.ratio, f.ratioLow, f.ratioHigh);
    }
    if (!g_growth.empty()) {
        const double base = g_growth.front().second;
        for (const auto& [chunks, realtime] : g_growth) {
            std::printf(
                "growth: %d chunks of %d bodies: %.0fx real time, cost per simulated second %.2f of the "
                "%d-chunk level's\n",
                chunks, kGrowthBodiesPerChunk, realtime, base / realtime, g_growth.front().first);
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory: %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
