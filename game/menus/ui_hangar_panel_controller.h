#pragma once
// The hangar screen: one rover at a time as a still model, browsed with the previous and next
// controls. For the current story rover it shows the nine category buttons (a click opens the upgrade
// panel) and the start control; a rover of a later chapter is shown dark behind a lock with a tip
// naming the world that unlocks it; a rover whose chapter is over is marked completed. Rovers are never
// bought: which one is usable follows from the story.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/text.h"

class ProgressManager;
class RoverInfo;
class UIBaseButton;
class UIRoverSelector;
class UIUpgradeButton;
class UIUpgradePanelController;

class UIHangarPanelController : public engine::Component {
    VR_COMPONENT(UIHangarPanelController)
public:
    // Screens no wider than 1334 by 750 get the narrow spacing between category buttons.
    static constexpr float kNarrowAspect = 1.7786666f;

    const RoverInfo* FocusedRover() const { return _focusedRover; }
    void SetFocusedRover(const RoverInfo* rover);

    void NextCar();
    void PreviousCar();
    // The spacing of the category row for a screen of this size.
    static float CategorySpacing(int width, int height);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RefreshUpgradeButtons();
    void UpdateBrowseButtons();
    void Browse(int step);
    int FocusedIndex() const;

    const RoverInfo* _focusedRover = nullptr;
    engine::Ref<UIUpgradePanelController> _upgradePanel;
    engine::Ref<engine::HorizontalLayoutGroup> _upgradeCategoryPanel;
    std::vector<engine::Ref<UIUpgradeButton>> _upgradeButtons;
    engine::Ref<UIBaseButton> _previousButton;
    engine::Ref<UIBaseButton> _nextButton;
    engine::Ref<engine::GameObject> _locker;
    engine::Ref<engine::GameObject> _lockerTip;
    // The locker tip's text, with "{0}" for the rover's place in the catalog counted from 0.
    std::string _lockerTipKey;
    engine::Ref<engine::GameObject> _completedTip;
    engine::Ref<UIRoverSelector> _roverSelector;
    engine::Ref<engine::GameObject> _startButton;
    // Shows the focused rover's name.
    engine::Ref<engine::Text> _roverName;

    std::vector<engine::Subscription> _buttonSubscriptions;
    engine::Subscription _previousSubscription = 0;
    engine::Subscription _nextSubscription = 0;
    engine::Ref<ProgressManager> _progress;
    engine::Subscription _purchaseSubscription = 0;
};
