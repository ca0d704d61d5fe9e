#pragma once
// The level map's play button under the strip. It shows only for the current level and then does what
// a tap on the centred item does (opens the hangar); for a locked level the closed tip shows in its
// place, for a completed one the completed tip.
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/data/level_state.h"
#include "game/menus/ui_base_button.h"

class UILevelScrollController;

class UIGotoGarageButton : public UIBaseButton {
    VR_COMPONENT(UIGotoGarageButton)
public:
    void SetLockState(LevelState state);
    LevelState State() const { return _state; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

protected:
    void OnClick(const engine::PointerEventData& eventData) override;

private:
    engine::Ref<engine::Text> _labelText;
    engine::Ref<engine::GameObject> _closedLevelTip;
    engine::Ref<engine::GameObject> _completedLevelTip;
    engine::Ref<UILevelScrollController> _scrollController;
    LevelState _state = LevelState::Unknown;
    std::string _startText;
};
