// How long each frame of a run takes with drawing on, as a player's machine without a graphics card
// would draw it: SDL's software renderer into an offscreen window, at 1280 x 720 and 1920 x 1080. Every
// level scene of the catalog is played from its first frame to the result window (gas held, the gun's
// second step bought, a battery that lasts the whole way), and half a second more while the window
// opens. The tutorial shows in the first level of the story only (the others find it seen), and the
// player taps through it, a step every second and a half. Prints, per level and size, the frame-time
// distribution as fractions of the 16.7 ms of a 60 Hz frame (mean, p99, max), the longest frame with what it
// spent its time on (update, physics, drawing, rasterising pictures, text, saving), the level's first frame
// on its own and the frames after it while the level's pictures are still turning into textures (the
// loader's fade still covers them in the game, which keeps it up until they are in), the peak memory of the
// process during the run (with the game's own allocator settings) and the part of it the kept pictures hold.
//
// Then the start of the game: the time from exec to the first drawn frame of the main menu, for a first
// start (an empty data folder) and a second one (the same folder again). The program runs itself as the
// game for that (see RunAsGame).
//
// VR_FRAME_SCENE measures one level scene only (or StoryScreen: the story told from its first screen to
// the last, as a new campaign opens with it), VR_FRAME_SIZES other sizes ("1280x720,2400x1080"),
// VR_FRAME_START=0 leaves out the start figures, VR_FRAME_START_ONLY=1 measures only them,
// VR_FRAME_START_RUNS=N takes the median of N starts of each kind (5 by default).
// VR_FRAME_RASTER_CACHE=N adds the start with and without the rasters kept on disk, N runs each (see
// MeasureRasterCache; the level is VR_FRAME_SCENE's, else the desert).
// VR_FRAME_FRAMES=N ends each run after N frames (a part of a long one).
// VR_FRAME_TRACE=FILE writes every frame of each run as a line (frame, milliseconds of the frame and of
// its drawing, resident and peak memory in MB, kept pictures in MB, the main thread's processor
// milliseconds, the process's page faults) to FILE with the scene and size in front of its extension.
// VR_FRAME_SHOT=N:FILE writes what frame N of each run showed as a BMP (FILE gets the scene and size
// in front of its extension), to see what a long frame had on screen; VR_FRAME_SHOT=*N:FILE writes every
// Nth frame (the frame's number goes in front of the extension too), to compare two builds' drawing.
// VR_FRAME_AUDIO=1 opens the sound device (SDL_AUDIODRIVER, "dummy" unless set) and plays each level as
// the game comes to it: the first scene's sound manager, the main menu and its music for two seconds,
// the loader's scene (which a level's start button goes through), then the level with its own track,
// so the peak memory includes the music and its change of track.
#include <SDL.h>
#include <box2d/box2d.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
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
#include "engine/audio/audio_system.h"
#include "engine/core/data_folder.h"
#include "engine/core/frame_profile.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/host/host.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_pictures.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/button.h"
#include "game/data/gameplay_context.h"
#include "game/data/level_info.h"
#include "game/data/level_settings.h"
#include "game/data/progress_manager.h"
#include "game/data/rover_info.h"
#include "game/data/rover_settings.h"
#include "game/game_version.h"
#include "game/hud/ui_result_window_controller.h"
#include "game/hud/ui_tutorial_controller.h"
#include "game/popups/story_screen_controller.h"
#include "game/rover/input_controller.h"
#include "game/rover/rover_controller.h"
#include "game/world/gameplay_controller.h"

namespace {

using bench::ArmTheGun;
using bench::Env;
using bench::FreshStart;

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr int kMaxFrames = 60 * 240;       // four minutes of game time: a run that long is stuck
constexpr int kFramesAfterTheWindow = 30;  // the result window slides in
constexpr int kMenuFrames = 120;           // with sound: the main menu's music plays before the level

bool WithSound() {
    return Env("VR_FRAME_AUDIO", "0") == "1";
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Page faults the process has taken so far (fresh pages of memory touched for the first time), on
// every thread: the raster workers' buffers are the most.
long PageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// ------------------------------------------------------------------------------------------ one frame

struct FrameTimes {
    double cpu = 0;  // the main thread's processor time, which other programs on the machine do not inflate
    double total = 0, update = 0, physics = 0, draw = 0, pictures = 0, text = 0, save = 0;
    int steps = 0;
    long picturesRasterised = 0;
};

// Where a frame's time went, in words.
std::string Describe(const FrameTimes& f) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "%.2f ms (processor %.2f): update %.2f, physics %.2f (%d steps), draw %.2f, rasterise "
                  "pictures %.2f (%ld), "
                  "text %.2f, save %.2f",
                  f.total, f.cpu, f.update, f.physics, f.steps, f.draw, f.pictures, f.picturesRasterised,
                  f.text, f.save);
    return line;
}

struct Distribution {
    double mean = 0, p99 = 0, max = 0;
    int over = 0;  // frames over the 16.7 ms budget
};

Distribution Summarise(std::vector<double> ms) {
    Distribution d;
    if (ms.empty()) return d;
    for (double v : ms) {
        d.mean += v;
        d.over += v > kBudgetMs;
    }
    d.mean /= double(ms.size());
    std::sort(ms.begin(), ms.end());
    d.p99 = ms[std::min(ms.size() - 1, static_cast<size_t>(double(ms.size()) * 0.99))];
    d.max = ms.back();
    return d;
}

// ------------------------------------------------------------------------------------ the offscreen set

struct Offscreen {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Offscreen(int width, int height) {
        window = SDL_CreateWindow("frame_bench", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        if (renderer) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        engine::Screen::SetSize(width, height);
    }
    ~Offscreen() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

// A player reads a tutorial step and taps on.
void TapThroughTheTutorial(int frame) {
    if (frame % 90 != 89) return;
    engine::GameObject* tutorial = engine::GameObject::Find("Tutorial");
    engine::GameObject* area =
        tutorial && tutorial->activeInHierarchy() ? tutorial->FindChild("TapArea") : nullptr;
    if (auto* button = area && area->activeInHierarchy() ? area->GetComponent<engine::Button>() : nullptr)
        button->onClick.Invoke();
}

// The process's resident memory now and at its highest, in kilobytes.
struct Resident {
    long now = 0, peak = 0;
};
Resident ResidentMemory() {
    Resident r;
    FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    while (status && std::fgets(line, sizeof line, status)) {
        std::sscanf(line, "VmRSS: %ld", &r.now);
        std::sscanf(line, "VmHWM: %ld", &r.peak);
    }
    if (status) std::fclose(status);
    return r;
}

// From here the peak is measured afresh (Linux: the high-water mark drops to what is resident now).
void ResetPeakMemory() {
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

struct RunFigures {
    std::string scene;
    int width = 0, height = 0;
    Resident before;            // the process before the level came in
    long peakKb = 0;            // its peak from then to the end of the run
    long endKb = 0;             // resident at the end of the run
    long pictureBytes = 0;      // kept pictures at the end of the run
    long packedBytes = 0;       // and the packed ones (hidden windows and parts)
    long textBytes = 0;         // kept labels at the end of the run
    int peakFrame = -1;         // the frame in which the peak was reached (-1: while loading)
    long peakPictureBytes = 0;  // kept pictures then
    FrameTimes first;           // the level's first frame
    // The frames after it that the loader still covers in the game: the level's pictures asked for
    // ahead are turned into textures meanwhile (see engine::ScenePictures).
    std::vector<FrameTimes> covered;
    std::vector<FrameTimes> run;  // every later frame up to the window and a little after
    int windowFrame = -1;         // index in `run` of the frame that opened the result window
    bool finished = false;
};

// `file` with "-SCENE-WxH" before its extension (".bmp" when it has none).
std::string NameFor(const std::string& file, const std::string& scene, int width, int height) {
    const size_t dot = file.rfind('.');
    const std::string stem = dot == std::string::npos ? file : file.substr(0, dot);
    const std::string ext = dot == std::string::npos ? ".bmp" : file.substr(dot);
    return stem + "-" + scene + "-" + std::to_string(width) + "x" + std::to_string(height) + ext;
}

// The window's pixels as they are now, into `file` with "-SCENE-WxH" before its extension.
void SaveShot(const Offscreen& screen, const std::string& file, const std::string& scene, int width,
              int height) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return;
    if (SDL_RenderReadPixels(screen.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) ==
        0)
        SDL_SaveBMP(shot, NameFor(file, scene, width, height).c_str());
    SDL_FreeSurface(shot);
}

RunFigures PlayLevel(const std::string& scene, int width, int height) {
    RunFigures figures;
    figures.scene = scene;
    figures.width = width;
    figures.height = height;
    Offscreen screen(width, height);
    if (!screen.renderer) {
        std::fprintf(stderr, "no software renderer: %s\n", SDL_GetError());
        return figures;
    }
    FreshStart("frame-bench");
    auto world = std::make_unique<engine::World>();
    engine::Renderer renderer(screen.renderer);
    if (WithSound()) {
        // The first scene leaves its sound manager (and the rest it keeps across scenes) behind, and
        // the main menu's track fades in while the menu is on screen.
        auto play = [&](int frames) {
            for (int frame = 0; frame < frames; ++frame) {
                world->Update(kFrame);
                engine::AudioSystem::Update(kFrame);
                renderer.Draw(*world);
                SDL_RenderPresent(screen.renderer);
                world->EndFrame();
            }
        };
        world->Scenes().LoadSceneNow("Splash");
        world->Scenes().LoadSceneNow("MainMenu");
        play(kMenuFrames);
        world->Scenes().LoadSceneNow("Loader");
        play(2);
    }
    ResetPeakMemory();
    figures.before = ResidentMemory();
    ArmTheGun(scene, true);
    world->Scenes().LoadSceneNow(scene);
    long peakSoFar = ResidentMemory().peak;
    for (auto p : {engine::ProfilePhase::Pictures, engine::ProfilePhase::Text, engine::ProfilePhase::Save})
        engine::FrameProfile::Take(p);

    const bool story = scene == StoryScreenController::kSceneName;
    bool held = false;
    int after = -1;
    int shotFrame = -1, shotEvery = 0;
    std::string shotFile;
    if (const std::string shot = Env("VR_FRAME_SHOT", ""); shot.find(':') != std::string::npos) {
        if (shot[0] == '*')
            shotEvery = std::max(1, std::atoi(shot.c_str() + 1));
        else
            shotFrame = std::atoi(shot.c_str());
        shotFile = shot.substr(shot.find(':') + 1);
    }
    FILE* trace = nullptr;
    if (const std::string file = Env("VR_FRAME_TRACE", ""); !file.empty())
        trace = std::fopen(NameFor(file, scene, width, height).c_str(), "w");
    const int frames = std::atoi(Env("VR_FRAME_FRAMES", "0").c_str());
    for (int frame = 0; frame < (frames > 0 ? frames : kMaxFrames); ++frame) {
        // The loader looks before the frame: it keeps the screen covered while pictures are on their way.
        const bool underTheLoader =
            frame == 0 || (figures.run.empty() && !engine::ScenePictures::AllIn(*world));
        const std::int64_t stepsBefore = world->Clock().fixedStepCount;
        const long rasterisedBefore = renderer.stats().imageRasterizations;
        const double cpu0 = ThreadCpuMs();
        const long faults0 = PageFaults();
        const auto t0 = Clock::now();
        world->Update(kFrame);
        engine::AudioSystem::Update(kFrame);
        const auto t1 = Clock::now();
        renderer.Draw(*world);
        SDL_RenderPresent(screen.renderer);
        const auto t2 = Clock::now();
        world->EndFrame();
        const auto t3 = Clock::now();
        // After the clock stops (the window still shows this frame until the next one clears it).
        if (frame == shotFrame) SaveShot(screen, shotFile, scene, width, height);
        if (shotEvery > 0 && frame % shotEvery == 0) {
            const size_t dot = shotFile.rfind('.');
            const std::string numbered =
                dot == std::string::npos
                    ? shotFile + "-" + std::to_string(frame)
                    : shotFile.substr(0, dot) + "-" + std::to_string(frame) + shotFile.substr(dot);
            SaveShot(screen, numbered, scene, width, height);
        }
        if (trace) {
            const Resident now = ResidentMemory();
            std::fprintf(trace, "%d %.2f %.2f %.1f %.1f %.1f %.2f %ld\n", frame, Ms(t3 - t0), Ms(t2 - t1),
                         now.now / 1024.0, now.peak / 1024.0, renderer.textures().rasterBytes() / 1048576.0,
                         ThreadCpuMs() - cpu0, PageFaults() - faults0);
        }
        if (const long peak = ResidentMemory().peak; peak > peakSoFar) {
            peakSoFar = peak;
            figures.peakFrame = frame;
            figures.peakPictureBytes = renderer.textures().rasterBytes();
        }

        FrameTimes f;
        f.total = Ms(t3 - t0);
        f.cpu = ThreadCpuMs() - cpu0;
        f.steps = static_cast<int>(world->Clock().fixedStepCount - stepsBefore);
        // Box2D times its own last step; the frame's steps are taken to be alike.
        if (auto* physics = world->FindSystem<engine::PhysicsWorld>())
            f.physics = f.steps * double(physics->b2world().GetProfile().step);
        f.pictures = engine::FrameProfile::Take(engine::ProfilePhase::Pictures) * 1000.0;
        f.text = engine::FrameProfile::Take(engine::ProfilePhase::Text) * 1000.0;
        f.save = engine::FrameProfile::Take(engine::ProfilePhase::Save) * 1000.0;
        f.picturesRasterised = renderer.stats().imageRasterizations - rasterisedBefore;
        // Pictures and text are rasterised while drawing (and saves happen in the update), so each
        // phase is shown without the parts listed beside it.
        f.draw = std::max(0.0, Ms(t2 - t1) - f.pictures - f.text);
        f.update = std::max(0.0, Ms(t1 - t0) + Ms(t3 - t2) - f.physics - f.save);
        if (frame == 0)
            figures.first = f;
        else if (underTheLoader)
            figures.covered.push_back(f);
        else
            figures.run.push_back(f);

        if (!held) {
            // The rover is there after the first frame: a battery for the whole way, and gas.
            if (RoverController* rover = RoverController::CurrentRover.Get()) {
                rover->SetMaxBattery(1000);
                rover->SetBatteryLevel(1000);
            }
            if (auto* input = world->FindObjectOfType<InputController>()) input->SetGas(true);
            held = true;
        }
        TapThroughTheTutorial(frame);
        if (story) {
            // The story ends when its last screen has been read and it leaves for the level map.
            auto* teller = world->FindObjectOfType<StoryScreenController>();
            if (!teller || teller->Finished()) {
                figures.finished = true;
                break;
            }
            continue;
        }
        if (after < 0 && GameplayController::State() == GameplayState::Finished &&
            world->FindObjectOfType<UIResultWindowController>()) {
            figures.windowFrame = static_cast<int>(figures.run.size()) - 1;
            figures.finished = true;
            after = 0;
        }
        if (after >= 0 && ++after > kFramesAfterTheWindow) break;
    }
    if (trace) std::fclose(trace);
    figures.peakKb = ResidentMemory().peak;
    figures.endKb = ResidentMemory().now;
    figures.pictureBytes = renderer.textures().rasterBytes();
    figures.packedBytes = renderer.textures().packedBytes();
    figures.textBytes = renderer.texts().rasterBytes();
    world.reset();
    return figures;
}

void Print(const RunFigures& r) {
    std::vector<double> ms, cpu;
    for (const FrameTimes& f : r.run) {
        ms.push_back(f.total);
        cpu.push_back(f.cpu);
    }
    const Distribution d = Summarise(ms), c = Summarise(cpu);
    size_t longest = 0;
    for (size_t i = 0; i < r.run.size(); ++i) {
        if (r.run[i].total > r.run[longest].total) longest = i;
    }
    std::printf("%s %dx%d: %zu frames%s; mean %.2f, p99 %.2f, max %.2f of 16.7 ms; %d frames over\n",
                r.scene.c_str(), r.width, r.height, r.run.size(), r.finished ? "" : " (NOT TO THE END)",
                d.mean / kBudgetMs, d.p99 / kBudgetMs, d.max / kBudgetMs, d.over);
    std::printf(
        "  processor time of the main thread: mean %.2f, p99 %.2f, max %.2f of 16.7 ms; %d frames over\n",
        c.mean / kBudgetMs, c.p99 / kBudgetMs, c.max / kBudgetMs, c.over);
    FrameTimes mean;
    for (const FrameTimes& f : r.run) {
        mean.total += f.total / double(r.run.size());
        mean.cpu += f.cpu / double(r.run.size());
        mean.update += f.update / double(r.run.size());
        mean.physics += f.physics / double(r.run.size());
        mean.draw += f.draw / double(r.run.size());
        mean.pictures += f.pictures / double(r.run.size());
        mean.text += f.text / double(r.run.size());
        mean.save += f.save / double(r.run.size());
        mean.picturesRasterised += f.picturesRasterised;
        mean.steps += f.steps;
    }
    std::printf("  mean frame (sums of steps and pictures): %s\n", Describe(mean).c_str());
    if (!r.run.empty()) {
        std::printf("  longest: frame %zu%s, %s\n", longest + 1,
                    int(longest) == r.windowFrame ? " (the result window opens)" : "",
                    Describe(r.run[longest]).c_str());
    }
    if (r.windowFrame >= 0)
        std::printf("  result window frame: %s\n", Describe(r.run[size_t(r.windowFrame)]).c_str());
    std::printf("  first frame of the level: %s\n", Describe(r.first).c_str());
    if (!r.covered.empty()) {
        const auto longest =
            std::max_element(r.covered.begin(), r.covered.end(),
                             [](const FrameTimes& a, const FrameTimes& b) { return a.total < b.total; });
        std::printf("  %zu more frames under the loader, the longest %s\n", r.covered.size(),
                    Describe(*longest).c_str());
    }
    std::printf(
        "  peak memory of the run: %.1f MB (%.1f MB before the level; kept pictures %.1f MB, packed "
        "%.1f MB, labels %.1f MB)\n",
        r.peakKb / 1024.0, r.before.now / 1024.0, r.pictureBytes / 1048576.0, r.packedBytes / 1048576.0,
        r.textBytes / 1048576.0);
    std::printf("  reached in frame %d (kept pictures then %.1f MB); resident at the end %.1f MB\n",
                r.peakFrame, r.peakPictureBytes / 1048576.0, r.endKb / 1024.0);
    std::fflush(stdout);
}

std::vector<std::pair<int, int>> Sizes() {
    std::vector<std::pair<int, int>> sizes;
    std::string list = Env("VR_FRAME_SIZES", "1280x720,1920x1080");
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find(',', start);
        std::string item = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int w = 0, h = 0;
        if (std::sscanf(item.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0) sizes.emplace_back(w, h);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return sizes;
}

std::vector<std::string> LevelScenes() {
    if (const char* one = std::getenv("VR_FRAME_SCENE"); one && *one) return {one};
    std::vector<std::string> scenes;
    for (const LevelInfo& level : LevelSettings::Instance()->LevelsInfo) {
        if (std::find(scenes.begin(), scenes.end(), level.SceneName) == scenes.end())
            scenes.push_back(level.SceneName);
    }
    return scenes;
}

// ------------------------------------------------------------------------- the start, from exec onwards

// When the program runs as the game, the first frame it presents ends the measurement: SDL_RenderPresent
// is taken over here (the program's own definition comes before the library's) and hands on to SDL's.
std::int64_t g_execNanoseconds = 0;  // the parent's steady clock just before it started the program
int g_reportFd = -1;

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (real) real(renderer);
    if (g_reportFd >= 0) {
        const std::int64_t spent = Now() - g_execNanoseconds;
        if (::write(g_reportFd, &spent, sizeof spent) != sizeof spent) {
        }
        ::close(g_reportFd);
        g_reportFd = -1;
    }
}

namespace {

// argv: self --as-game EXEC_NS FD game options...
int RunAsGame(int argc, char** argv) {
    g_execNanoseconds = std::atoll(argv[2]);
    g_reportFd = std::atoi(argv[3]);
    engine::HostConfig config;
    config.organisation = "Tessarin";
    config.app = "Volt Rover";
    config.windowTitle = "Volt Rover";
    config.version = game_info::kVersion;
    config.firstScene = "Splash";
    std::vector<char*> args{argv[0]};
    for (int i = 4; i < argc; ++i) args.push_back(argv[i]);
    return engine::RunHost(static_cast<int>(args.size()), args.data(), config);
}

// Milliseconds from exec to the first presented frame of `scene`, or a negative number on failure.
double TimeToFirstFrame(const std::string& self, const std::string& scene, const std::string& dataDir,
                        const std::vector<std::string>& more = {}) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    std::fflush(stdout);  // else the child writes out what the parent printed so far once more
    const std::int64_t start = Now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        std::vector<std::string> args = {self,
                                         "--as-game",
                                         std::to_string(start),
                                         std::to_string(fds[1]),
                                         "--headless",
                                         "--scene",
                                         scene,
                                         "--frames",
                                         "2",
                                         "--data-dir",
                                         dataDir};
        args.insert(args.end(), more.begin(), more.end());
        if (!::freopen("/dev/null", "w", stdout)) ::_exit(127);  // the game's log lines
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(self.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    std::int64_t spent = -1;
    const bool read = ::read(fds[0], &spent, sizeof spent) == sizeof spent;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return read ? double(spent) / 1e6 : -1;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

void MeasureStart(const std::string& self, int runs) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("voltrover-frame-bench-start-" + std::to_string(::getpid()));
    std::vector<double> first, second;
    for (int i = 0; i < runs; ++i) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        first.push_back(TimeToFirstFrame(self, "MainMenu", dir.string()));
        second.push_back(TimeToFirstFrame(self, "MainMenu", dir.string()));
    }
    std::printf(
        "main menu, exec to first frame at 1280x720 (median of %d): first start %.1f ms, second start %.1f "
        "ms\n",
        runs, Median(first), Median(second));
    std::filesystem::remove_all(dir);
}

// The start with the rasters kept on disk: exec to the first frame of the main menu and of a level
// (the level's art all rasterised while nothing is on screen yet, as behind the loader), without the
// disk cache, with an empty one (each raster made and written) and with a full one (each read back),
// `runs` times each in turn, as medians.
void MeasureRasterCache(const std::string& self, int runs) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("voltrover-frame-bench-cache-" + std::to_string(::getpid()));
    const std::string level = Env("VR_FRAME_SCENE", "Level_Desert");
    for (const std::string& scene : {std::string("MainMenu"), level}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        TimeToFirstFrame(self, scene, dir.string());  // the save and preferences of a second start
        std::vector<double> off, cold, warm;
        for (int i = 0; i < runs; ++i) {
            off.push_back(TimeToFirstFrame(self, scene, dir.string()));
            fs::remove_all(dir / "cache");
            cold.push_back(TimeToFirstFrame(self, scene, dir.string(), {"--raster-cache"}));
            warm.push_back(TimeToFirstFrame(self, scene, dir.string(), {"--raster-cache"}));
        }
        std::printf(
            "%s, exec to first frame at 1280x720 (median of %d): no raster cache %.1f ms, empty cache "
            "%.1f ms, full cache %.1f ms (full / empty %.2f, full / none %.2f)\n",
            scene.c_str(), runs, Median(off), Median(cold), Median(warm), Median(warm) / Median(cold),
            Median(warm) / Median(off));
    }
    fs::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[1]) == "--as-game") return RunAsGame(argc, argv);
    engine::TuneAllocator();  // as the game starts
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    engine::Log::SetConsole(false);
    if (Env("VR_FRAME_START", "1") != "0")
        MeasureStart(self, std::max(1, std::atoi(Env("VR_FRAME_START_RUNS", "5").c_str())));
    if (const int runs = std::atoi(Env("VR_FRAME_RASTER_CACHE", "0").c_str()); runs > 0)
        MeasureRasterCache(self, runs);
    if (Env("VR_FRAME_START_ONLY", "0") == "1") return 0;

    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "SDL could not start: %s\n", SDL_GetError());
        return 1;
    }
    engine::Resources::AddRoot(VR_SOURCE_ASSETS);
    engine::Resources::AddRoot(VR_GENERATED_ASSETS);
    if (WithSound()) {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::AudioSystem::Init(false);
        std::printf("sound: %s\n", engine::AudioSystem::silent() ? "none (the device did not open)" : "on");
    }
    for (const auto& [w, h] : Sizes()) {
        for (const std::string& scene : LevelScenes()) Print(PlayLevel(scene, w, h));
    }
    engine::AudioSystem::Shutdown();
    SDL_Quit();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory: %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
