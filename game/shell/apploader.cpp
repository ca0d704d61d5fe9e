/*
 * Runs the start-up as one routine: language first, then the splash wait, then the first scene
 * load.
 */
#include "game/shell/apploader.h"

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "game/shell/language_choice.h"
#include "game/shell/scene_loader.h"

VR_REGISTER_COMPONENT(Apploader);

void Apploader::Start() {
    StartRoutine(Startup());
}

engine::Routine Apploader::Startup() {
    LanguageChoice::ApplyAtStartup();
    co_await engine::WaitEndOfFrame{};
    // Real seconds: the splash lasts as long whatever the time scale says.
    co_await engine::WaitRealSeconds{_splashTimeout};
    // Loads without the loading screen scene. The loader runs a routine of its own, so the lines
    // below are logged without waiting for the load to finish.
    SceneLoader::Instance()->LoadLevels(_scenesToLoad, false);

    engine::Log::Info("Screen resolution = ", engine::Screen::width(), " x ", engine::Screen::height());
    const engine::Rect area = engine::Screen::safeArea();
    engine::Log::Info("Safe area = (x:", area.x, ", y:", area.y, ", width:", area.width,
                      ", height:", area.height, ")");
}
