// How fast each level simulates without drawing: the level scene is loaded, the gas pedal is held
// from the start until the run ends at the finish, and the frames are stepped as fast as they go. The
// rover carries the second gun step, so it shoots the enemies it meets while it runs over the rest and
// smashes the breakable objects, whose pieces pile up as debris along the way. The
// rover gets a battery that lasts the whole way, so the drive covers the level from start to finish
// whatever the battery upgrades are tuned to. The
// figure is simulated seconds per wall-clock second ("x real time"). Beside it, the same level's bodies
// stepped by bare Box2D for the same stretch of simulated time (the rover's motors held at the values
// the game gave them, every chunk switched on), which is the most the game could hope for. Prints both,
// their ratio and the peak memory of the process.
//
// Every level scene of the catalog is measured (game and raw Box2D), with the enemies destroyed, the
// objects broken and the bodies left in the world at the end of the run.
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

#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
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

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxFrames = 60 * 240;  // four minutes of game time: a run that long is stuck

std::string Env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// A fresh data folder and a fresh set of statics for every run, as a new app start would have.
void FreshStart() {
    static int run = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("voltrover-level-bench-" + std::to_string(::getpid()) + "-" + std::to_string(run++));
    std::filesystem::remove_all(dir);
    engine::DataFolder::Use(dir.string());
    engine::Prefs::DeleteAll();
}

// One level scene in a world of its own, with a pedal held from the first frame.
struct LevelRun {
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    GameplayController* session = nullptr;
    int frames = 0;

    // battery > 0 replaces the rover's battery capacity (and fills it).
    LevelRun(const std::string& scene, float battery) {
        FreshStart();
        ArmTheGun(scene);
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

    // The level's own rover with the second gun step bought, so the gun fires at what it meets.
    static void ArmTheGun(const std::string& scene) {
        const LevelInfo* level = nullptr;
        for (const LevelInfo& info : LevelSettings::Instance()->LevelsInfo) {
            if (info.SceneName == scene) {
                level = &info;
                break;
            }
        }
        if (!level) return;
        GameplayContext::Instance()->SetSelectedLevel(level);
        const RoverInfo* rover = RoverSettings::Instance()->GetRoverInfoById(level->RoverId);
        if (!rover) return;
        GameplayContext::Instance()->SetSelectedRover(rover);
        if (rover->GunUpgradesInfo.size() < 2) return;
        ProgressManager* progress = ProgressManager::Instance();
        progress->GiveCurrency("Credit", 1000000);
        progress->BuyUpgrade(rover->Id, rover->GunUpgradesInfo[1].Id);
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

double PlayToFinish(LevelRun& run) {
    while (!run.Finished() && run.frames < kMaxFrames) run.Frame();
    return run.frames * static_cast<double>(kFrame);
}

// What one level's runs came to.
struct LevelFigures {
    double gameRealtime = 0;
    double rawRealtime = 0;
    double gameSeconds = 0;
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

void BM_LevelGame(benchmark::State& state, const std::string& scene) {
    LevelFigures& figures = FiguresOf(scene);
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<LevelRun>(scene, BenchBattery());
        state.ResumeTiming();
        auto t0 = Clock::now();
        double seconds = PlayToFinish(*run);
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        simulated += seconds;
        figures.gameSeconds = seconds;
        if (!run->Finished()) state.SkipWithError("the scripted drive never ended the run");
        state.PauseTiming();
        const LevelTally& tally = LevelTally::Of(*run->world);
        figures.enemiesDestroyed = tally.EnemiesDestroyed(run->world->Scenes().ActiveScene());
        figures.objectsBroken = tally.ObjectsBroken(run->world->Scenes().ActiveScene());
        figures.bodies = run->world->FindObjectsOfType<engine::Rigidbody2D>().size();
        run.reset();
        state.ResumeTiming();
    }
    figures.gameRealtime = simulated / wall;
    state.counters["x_realtime"] = figures.gameRealtime;
    state.counters["run_seconds"] = figures.gameSeconds;
    state.counters["enemies"] = figures.enemiesDestroyed;
    state.counters["objects"] = figures.objectsBroken;
    state.counters["bodies"] = static_cast<double>(figures.bodies);
}

// The level's own bodies stepped by Box2D alone: the game runs its first second (rover spawned and
// driving), then every chunk is switched on and the bare b2World is stepped for the rest of a run's
// length with the rover's motors as the game last set them.
void BM_LevelRawBox2D(benchmark::State& state, const std::string& scene) {
    LevelFigures& figures = FiguresOf(scene);
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<LevelRun>(scene, BenchBattery());
        for (int i = 0; i < 60; ++i) run->Frame();
        if (auto* terrain = run->world->FindObjectOfType<TerrainController>()) {
            for (auto& chunk : terrain->Chunks) {
                if (chunk) chunk->gameObject().SetActive(true);
            }
        }
        auto& physics = run->world->System<engine::PhysicsWorld>();
        physics.SyncTransforms();
        b2World& b2 = physics.b2world();
        const double gameSeconds = figures.gameSeconds > 0 ? figures.gameSeconds : 60.0;
        const int steps = static_cast<int>((gameSeconds - 1.0) / 0.02);
        state.ResumeTiming();
        auto t0 = Clock::now();
        for (int i = 0; i < steps; ++i) {
            b2.Step(0.02f, engine::PhysicsWorld::kVelocityIterations,
                    engine::PhysicsWorld::kPositionIterations);
        }
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        simulated += steps * 0.02;
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    figures.rawRealtime = simulated / wall;
    state.counters["x_realtime"] = figures.rawRealtime;
}

void RegisterLevels() {
    for (const std::string& scene : LevelScenes()) {
        benchmark::RegisterBenchmark(("BM_LevelGame/" + scene).c_str(), BM_LevelGame, scene)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("BM_LevelRawBox2D/" + scene).c_str(), BM_LevelRawBox2D, scene)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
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
            "game: %.0fx real time, raw Box2D: %.0fx real time, game / raw: %.2f\n",
            scene.c_str(), f.gameSeconds, f.enemiesDestroyed, f.objectsBroken, f.bodies, f.gameRealtime,
            f.rawRealtime, f.gameRealtime / f.rawRealtime);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory: %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
