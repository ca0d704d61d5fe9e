/*
 * Keeps one on/off state for the developer tools and passes it to each of them. Awake starts the
 * two tool components disabled, and from then on F10 flips the state through SetOn.
 */
#include "game/shell/developer_tools_switch.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "game/shell/frames_per_second.h"
#include "game/shell/screen_shot_maker.h"

VR_REGISTER_COMPONENT(DeveloperToolsSwitch);

void DeveloperToolsSwitch::Fields(engine::FieldVisitor& v) {
    v("_frameTime", _frameTime);
    v("_screenshots", _screenshots);
    v("_cheatMenu", _cheatMenu);
}

void DeveloperToolsSwitch::Awake() {
    if (!gameObject().parent()) gameObject().DontDestroyOnLoad();
    // The menus put themselves away on their first frame; the tools wait here until switched on.
    if (auto* t = _frameTime.Get()) t->SetEnabled(false);
    if (auto* t = _screenshots.Get()) t->SetEnabled(false);
}

void DeveloperToolsSwitch::Update() {
    if (engine::Input::GetKeyDown(SDLK_F10)) {
        // SetOn updates _on first, so the message below reports the new state.
        SetOn(!_on);
        engine::Log::Info(_on ? "Developer tools on" : "Developer tools off");
    }
}

// Also callable from outside, with the same result as the key but no log line. References left
// unset are skipped.
void DeveloperToolsSwitch::SetOn(bool on) {
    _on = on;
    if (auto* t = _frameTime.Get()) t->SetEnabled(on);
    if (auto* t = _screenshots.Get()) t->SetEnabled(on);
    if (auto* menu = _cheatMenu.Get()) menu->SetActive(on);
}
