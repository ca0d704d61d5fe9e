#pragma once
// The level map's information tip for the item nearest the centre: the level's gravity ("g = 9.81")
// and its surface. Hidden for a locked level.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/data/level_state.h"

class LevelInfo;
class UILevelView;

class UILevelInfoView : public engine::Component {
    VR_COMPONENT(UILevelInfoView)
public:
    // "g = {0:F2}" of the gravity's absolute value.
    static std::string GravityLine(float gravity);

    void SetState(const UILevelView& view);
    LevelState State() const { return _state; }

    void Fields(engine::FieldVisitor& v) override {
        v("_accelerationTip", _accelerationTip);
        v("_surfaceTip", _surfaceTip);
    }
    void Awake() override;

private:
    engine::Ref<engine::Text> _accelerationTip;
    engine::Ref<engine::Text> _surfaceTip;
    std::string _surfaceLabelString;
    LevelState _state = LevelState::Unknown;
    // What the labels show now, so an unchanged item is not formatted again every frame.
    const LevelInfo* _shownLevel = nullptr;
};
