/*
 * Polls the P key in Update and gates captures with one flag: Update sets it before capturing, and
 * the Cooldown routine clears it, which lets a key still held fire again.
 */
#include "game/shell/screen_shot_maker.h"

#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"

namespace Tessarin::Utilities {

VR_REGISTER_COMPONENT(ScreenShotMaker);

std::string ScreenShotMaker::NextPath() {
    return engine::DataFolder::Path() + "/screen" + std::to_string(engine::Random::Range(0, 10000000)) +
           ".png";
}

void ScreenShotMaker::Update() {
    if (!engine::Input::GetKey(SDLK_p) || _isScreenshotTimeout) return;
    _isScreenshotTimeout = true;
    const std::string path = NextPath();
    engine::Screen::CaptureScreenshot(path);
    engine::Log::Info("Screenshot ", path);
    StartRoutine(Cooldown());
}

engine::Routine ScreenShotMaker::Cooldown() {
    // Counted in real seconds, so slowed or stopped game time does not stretch the gap between
    // captures.
    co_await engine::WaitRealSeconds{3.0f};
    _isScreenshotTimeout = false;
}

}  // namespace Tessarin::Utilities
