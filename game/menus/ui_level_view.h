#pragma once
// One level of the level map's strip: the level's picture, its name and its state. A locked level is
// tinted `_disableColor` behind the lock and shows no name; the current level is shown in its own
// colours; a completed one is tinted `_completedColor`. A tap on a side item centres it; a tap on the
// centred item of the current level opens the hangar for it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "game/data/level_state.h"

class ProgressManager;
class LevelInfo;
class UILevelScrollController;

class UILevelView : public engine::Component, public engine::PointerClickHandler {
    VR_COMPONENT(UILevelView)
public:
    static constexpr const char* kPictureFolder = "Objects/Levels/";
    static constexpr const char* kHangarScene = "HangarMenu";

    const LevelInfo* GetLevelInfo() const { return _levelInfo; }
    // Sets the level and refreshes the view.
    void SetLevelInfo(const LevelInfo* levelInfo);
    LevelState State() const { return _levelState; }
    // Half the item's width, truncated to a whole number.
    int GetOffset() const;
    // Reads the level's state afresh and shows it.
    void Refresh();

    void OnPointerClick(const engine::PointerEventData& eventData) override;
    // A tap on the item, also what the play button does for the centred item.
    void HandleTap();

    void Fields(engine::FieldVisitor& v) override {
        v("_disableColor", _disableColor);
        v("_completedColor", _completedColor);
        v("_iconImage", _iconImage);
        v("_titleLabel", _titleLabel);
        v("_locker", _locker);
        v("_completedMark", _completedMark);
        v("_completedFrame", _completedFrame);
        v("_bestLabel", _bestLabel);
    }
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    UILevelScrollController* Map();

    engine::Color _disableColor{0.35f, 0.35f, 0.42f, 1};
    engine::Color _completedColor{0.62f, 0.9f, 0.62f, 1};
    engine::Ref<engine::Image> _iconImage;
    engine::Ref<engine::Text> _titleLabel;
    engine::Ref<engine::GameObject> _locker;
    // Optional card picture of a completed level, in place of the item's own.
    std::string _completedFrame;
    std::string _frame;
    // Optional badge shown on a completed level.
    engine::Ref<engine::GameObject> _completedMark;
    // Optional line with the level's best distance and finish time; hidden while the level is locked
    // or has no run yet.
    engine::Ref<engine::Text> _bestLabel;

    const LevelInfo* _levelInfo = nullptr;
    engine::Ref<UILevelScrollController> _levelsScrollController;
    LevelState _levelState = LevelState::Unknown;
    engine::Ref<ProgressManager> _progress;
    engine::Subscription _levelOpenedSubscription = 0;
};
