/*
 * Runs developer cheats from key presses and draws their list on screen. Awake checks the
 * configured entries, Start builds the help text, Update passes the action of a pressed key to the
 * CheatsExecutor on the same object, and LateUpdate draws the box while the tips are on.
 */
#include "game/data/cheats_controller.h"

#include <SDL.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/debug_overlay.h"
#include "game/data/cheats_executor.h"

VR_REGISTER_COMPONENT(CheatsController);

namespace {
SDL_Keycode KeyOf(const std::string& name) {
    // SDL gives SDLK_UNKNOWN for a name it does not recognise, which Awake tests for.
    return SDL_GetKeyFromName(name.c_str());
}
}  // namespace

void CheatsController::Fields(engine::FieldVisitor& v) {
    v("_cheats", _cheats);
    v("_showCheatTips", _showCheatTips);
    v("_helpMenuButtonCode", _helpMenuButtonCode);
    v("_tipFontSize", _tipFontSize);
}

// Only logs: a faulty entry stays in the list.
void CheatsController::Awake() {
    for (const CheatItem& cheat : _cheats) {
        if (KeyOf(cheat.Key) == SDLK_UNKNOWN)
            engine::Log::Error("Cheat \"", cheat.Description, "\": no key named \"", cheat.Key, "\"");
        if (!CheatsExecutor::Knows(cheat.ActionToDo)) {
            engine::Log::Error("Cheat \"", cheat.Description, "\": no action \"", cheat.ActionToDo, "\"");
        }
    }
}

void CheatsController::Start() {
    gameObject().SetActive(false);
    _tipText = "Cheats menu:\n";
    // Built once, so later changes to the list do not show in the box.
    for (const CheatItem& cheat : _cheats) _tipText += cheat.Key + " - " + cheat.Description + "\n";
}

void CheatsController::Update() {
    if (engine::Input::GetKeyDown(KeyOf(_helpMenuButtonCode))) _showCheatTips = !_showCheatTips;
    CheatsExecutor* executor = GetComponent<CheatsExecutor>();
    for (const CheatItem& cheat : _cheats) {
        // The loop goes on after a match, so cheats sharing a key run in list order.
        if (executor && engine::Input::GetKeyDown(KeyOf(cheat.Key))) executor->Run(cheat.ActionToDo);
    }
}

// At a screen height of 1000 the box starts at 20 + 6 = 26.
void CheatsController::LateUpdate() {
    if (!_showCheatTips) return;
    // Under the frame-time line, which takes the top of the screen.
    const float top = float(engine::Screen::height() * 2 / 100 + 6);
    engine::DebugOverlay::Box({0, top, 500, 250}, _tipText, {0, 0, 0, 0.7f}, {1, 1, 1, 1}, _tipFontSize);
}
