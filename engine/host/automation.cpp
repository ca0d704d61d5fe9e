/*
 * Feeds a run from its script and writes its pictures. The script is loaded in the constructor,
 * ahead of any frame; the frame loop then calls BeforeUpdate ahead of the world's update, and
 * AfterDraw between drawing and presenting. An empty optional means carry on, while an Ending
 * carries the exit code and message that stop the loop. Both kinds of screenshot go through one
 * writer and differ only in what a failure does.
 */
#include "engine/host/automation.h"

#include <SDL_image.h>

#include "engine/core/file_io.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/host/host_failure.h"
#include "engine/platform/screen.h"

namespace engine {
namespace {

std::vector<ScriptEvent> LoadScript(const std::string& file) {
    // A run without a script gets an empty event list and so goes through the same runner as a
    // scripted one.
    if (file.empty()) return {};
    auto text = ReadWholeFile(file);
    if (!text) throw HostFailure(kExitUsage, "cannot read the script \"" + file + "\"");
    std::string error;
    auto events = ParseScript(*text, error);
    if (!events) throw HostFailure(kExitUsage, error);
    return std::move(*events);
}

bool SaveScreenshot(SDL_Renderer* renderer, int w, int h, const std::string& file) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    // The PNG is written only once the pixels have been read, and the surface is freed on either
    // result.
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                   surface->pitch) == 0 &&
              IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace

Automation::Automation(const HostOptions& options)
    : _script(LoadScript(options.script)), _screenshots(options.screenshots) {}

std::optional<Automation::Ending> Automation::BeforeUpdate(World& world) {
    std::string message;
    switch (_script.RunDue(world, world.Clock().realTime, message)) {
        case ScriptRunner::Outcome::Continue:
            return std::nullopt;
        case ScriptRunner::Outcome::Quit:
            return Ending{kExitOk, ""};
        case ScriptRunner::Outcome::ExpectationFailed:
            return Ending{kExitExpectation, message};
        case ScriptRunner::Outcome::Error:
            return Ending{kExitUsage, message};
    }
    return std::nullopt;
}

bool Automation::WantsScreenshot(long frame) const {
    for (const auto& shot : _screenshots) {
        if (shot.frame == frame) return true;
    }
    return false;
}

std::optional<Automation::Ending> Automation::AfterDraw(long frame, SDL_Renderer* renderer, int width,
                                                        int height) {
    for (auto& shot : _screenshots) {
        // The frame is compared first, so nothing is read back for other frames. Several requests
        // may share a frame; the first that fails returns at once and the rest are not tried.
        if (shot.frame == frame && !SaveScreenshot(renderer, width, height, shot.file)) {
            return Ending{kExitUsage, "cannot write the screenshot \"" + shot.file + "\": " + SDL_GetError()};
        }
    }
    // The game's own screenshot key: a failure is logged, the player plays on.
    for (const std::string& file : Screen::TakeScreenshotRequests()) {
        if (!SaveScreenshot(renderer, width, height, file)) {
            Log::Error("Screenshot ", file, " could not be written: ", SDL_GetError());
        }
    }
    return std::nullopt;
}

}  // namespace engine
