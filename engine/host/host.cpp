#include "engine/host/host.h"

#include <malloc.h>

#include <cstdlib>
#include <exception>
#include <iostream>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/host/automation.h"
#include "engine/host/frame_loop.h"
#include "engine/host/host_failure.h"
#include "engine/host/host_options.h"
#include "engine/host/platform_session.h"
#include "engine/render/raster_disk_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

namespace engine {
namespace {

int Fail(int code, const std::string& line) {
    std::cerr << "voltrover: " << line << std::endl;
    return code;
}

// The preference store is written on the way out, however the run ends.
struct PrefsSavedOnExit {
    ~PrefsSavedOnExit() {
        try {
            Prefs::Save();
        } catch (const std::exception& e) {
            Log::Error("Preferences could not be saved on exit: ", e.what());
        }
    }
};

// The rasters of vector pictures are kept on disk between runs, in the platform's cache folder (in
// "cache/rasters" inside a data folder given with --data-dir). A headless run keeps none unless told to
// with --raster-cache; VR_RASTER_CACHE=0 turns it off for any run, VR_RASTER_CACHE_MB sets its cap.
std::shared_ptr<RasterDiskCache> OpenRasterCache(const HostOptions& options, const HostConfig& config) {
    const char* choice = std::getenv("VR_RASTER_CACHE");
    if (choice && std::string(choice) == "0") return nullptr;
    if (options.headless && !options.rasterCache) return nullptr;
    std::string folder = options.dataDir.empty() ? PlatformCacheFolder(config.organisation, config.app)
                                                 : options.dataDir + "/cache";
    if (folder.empty()) return nullptr;
    long cap = RasterDiskCache::kDefaultCapBytes;
    if (const char* mb = std::getenv("VR_RASTER_CACHE_MB"); mb && std::atol(mb) > 0)
        cap = std::atol(mb) << 20;
    return std::make_shared<RasterDiskCache>(folder + "/rasters", cap);
}

// The log file stays open until the very end, so a failure's line reaches it too.
struct LogClosedOnExit {
    ~LogClosedOnExit() { Log::OpenFile(""); }
};

int Run(const HostOptions& options, const HostConfig& config) {
    Automation automation(options);  // reads the script before anything starts
    LogClosedOnExit logClosed;
    if (!options.logFile.empty() && !Log::OpenFile(options.logFile)) {
        throw HostFailure(kExitUsage, "cannot write the log file \"" + options.logFile + "\"");
    }
    PlatformSession platform(options, config);
    PrefsSavedOnExit prefsSaved;
    World world;
    Renderer renderer(platform.Renderer());
    renderer.textures().UseDiskCache(OpenRasterCache(options, config));
    if (config.beforeFirstScene) config.beforeFirstScene();
    std::string first = options.scene.empty() ? config.firstScene : options.scene;
    if (!world.Scenes().SceneExists(first)) {
        // A binary copied away from its content finds none of it: say where it looked.
        std::string looked;
        for (const std::string& root : Resources::Roots()) looked += (looked.empty() ? "" : ", ") + root;
        throw HostFailure(kExitContent, "there is no scene named \"" + first +
                                            "\" (the game's content was looked for in " + looked + ")");
    }
    world.Scenes().LoadSceneNow(first);
    return FrameLoop(options, platform, world, renderer, automation).Run();
}

}  // namespace

// Pictures are rasterised on worker threads into large pixel buffers that the main thread frees once
// they are textures. By default the allocator would keep such blocks in per-thread pools after the
// first few (its threshold for handing them straight back to the system grows with use), so memory
// would stay at its peak for good: large blocks always go back, and every thread allocates from the
// one pool. A second pool for the workers kept about a megabyte of their freed small blocks that the
// main thread could not reuse (0.2 to 0.9 MB more at a level's peak, 1280x720).
void TuneAllocator() {
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_ARENA_MAX, 1);
}

int RunHost(int argc, char** argv, const HostConfig& config) {
    TuneAllocator();
    std::string error;
    auto options = ParseHostOptions(argc, argv, error);
    if (!options) return Fail(kExitUsage, error + " (" + HostUsage("voltrover") + ")");
    if (options->help) {
        std::cout << HostUsage("voltrover") << std::endl;
        return kExitOk;
    }
    if (options->version) {
        std::cout << config.windowTitle << " " << config.version << std::endl;
        return kExitOk;
    }
    // Whatever goes wrong ends the run with one clear line and a code that says what kind of failure it was.
    try {
        return Run(*options, config);
    } catch (const HostFailure& e) {
        return Fail(e.Code(), e.what());
    } catch (const ContentError& e) {
        return Fail(kExitContent, e.what());
    } catch (const std::exception& e) {
        return Fail(kExitFailure, std::string("the game stopped on an error: ") + e.what());
    } catch (...) {
        return Fail(kExitFailure, "the game stopped on an unknown error");
    }
}

}  // namespace engine
