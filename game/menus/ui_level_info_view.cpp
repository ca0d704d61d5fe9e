/*
 * Fills two labels with a level's gravity and surface and hides itself unless the level is opened
 * or completed. SetState takes all it needs from the given level view, and can be called
 * repeatedly because the texts are rebuilt only when the level differs from the last one written.
 */
#include "game/menus/ui_level_info_view.h"

#include <cmath>
#include <cstdio>

#include "engine/core/registry.h"
#include "game/data/level_info.h"
#include "game/data/level_settings.h"
#include "game/menus/ui_level_view.h"
#include "game/shell/string_extensions.h"

VR_REGISTER_COMPONENT(UILevelInfoView);

// The sign is dropped, so a gravity of -9.81 reads "g = 9.81".
std::string UILevelInfoView::GravityLine(float gravity) {
    char line[48];
    std::snprintf(line, sizeof line, "g = %.2f", static_cast<double>(std::fabs(gravity)));
    return line;
}

void UILevelInfoView::Awake() {
    _surfaceLabelString = StringExtensions::Localize("MenuLevelSurfaceLabel");
    if (const LevelSettings* levels = LevelSettings::Instance()) {
        for (const LevelInfo& level : levels->LevelsInfo) level.Init();
    }
}

void UILevelInfoView::SetState(const UILevelView& view) {
    _state = view.State();
    const bool shown = _state == LevelState::Opened || _state == LevelState::Completed;
    if (gameObject().activeSelf() != shown) gameObject().SetActive(shown);
    const LevelInfo* level = view.GetLevelInfo();
    // A hidden state returns before the remembered level changes, so coming back to the same level
    // reuses the texts already set.
    if (!shown || !level || level == _shownLevel) return;
    _shownLevel = level;
    if (engine::Text* label = _accelerationTip.Get()) label->SetText(GravityLine(level->Gravity));
    if (engine::Text* label = _surfaceTip.Get())
        label->SetText(_surfaceLabelString + level->GetLocalizedSurfaceText());
}
