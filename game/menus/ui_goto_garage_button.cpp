/*
 * Switches between a play button and two tips according to the state of a level. SetLockState
 * stores the state and shows or hides this button's own object along with the tips; a click is
 * handed to the map's focused item, so the button holds no opening logic of its own. Start applies
 * the stored state again, which is Unknown if none was set before.
 */
#include "game/menus/ui_goto_garage_button.h"

#include "engine/core/registry.h"
#include "game/menus/ui_level_scroll_controller.h"
#include "game/menus/ui_level_view.h"
#include "game/shell/string_extensions.h"

VR_REGISTER_COMPONENT(UIGotoGarageButton);

void UIGotoGarageButton::Fields(engine::FieldVisitor& v) {
    v("_labelText", _labelText);
    v("_closedLevelTip", _closedLevelTip);
    v("_completedLevelTip", _completedLevelTip);
    v("_scrollController", _scrollController);
}

namespace {
void Show(engine::GameObject* object, bool shown) {
    // Objects already in the wanted state are left alone, so repeated calls with the same state
    // cause no further activation changes.
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}
}  // namespace

void UIGotoGarageButton::Awake() {
    _startText = StringExtensions::Localize("MenuPlayButton");
}

void UIGotoGarageButton::Start() {
    if (engine::Text* label = _labelText.Get()) label->SetText(_startText);
    SetLockState(_state);
}

void UIGotoGarageButton::SetLockState(LevelState state) {
    _state = state;
    Show(&gameObject(), state == LevelState::Opened);
    switch (state) {
        case LevelState::Closed:
            Show(_closedLevelTip.Get(), true);
            Show(_completedLevelTip.Get(), false);
            break;
        case LevelState::Opened:
            Show(_closedLevelTip.Get(), false);
            Show(_completedLevelTip.Get(), false);
            break;
        case LevelState::Completed:
            Show(_closedLevelTip.Get(), false);
            Show(_completedLevelTip.Get(), true);
            break;
        case LevelState::Unknown:
            Show(_closedLevelTip.Get(), true);
            break;
    }
}

void UIGotoGarageButton::OnClick(const engine::PointerEventData&) {
    Lock();
    if (UILevelScrollController* map = _scrollController.Get()) {
        // Without a focused item the click does nothing.
        if (UILevelView* focused = map->FocusedItem()) focused->HandleTap();
    }
    Unlock();
}
