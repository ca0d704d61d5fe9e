#pragma once
// The upgrade panel of the hangar for one rover and one category: its title and description, the steps
// bought ("2/3"), the price of the next step and the buy button, or the maximum-level text once every
// step is owned. Steps are bought strictly in catalog order: the panel always offers the first step
// that is not owned. A purchase the player cannot afford shows the low-credits popup and changes
// nothing.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/upgrade_type.h"

class RoverInfo;
class UIBaseButton;
class UpgradeInfo;

class UIUpgradePanelController : public engine::Component {
    VR_COMPONENT(UIUpgradePanelController)
public:
    void Show(const RoverInfo* focusedRover, UpgradeType upgradeType, const std::string& icon);
    void Hide();
    // The buy button's action: buys the offered step; false when nothing was bought.
    bool BuyFocusedUpgrade();

    const UpgradeInfo* FocusedUpgrade() const { return _focusedUpgrade; }
    UpgradeType ShownType() const { return _upgradeType; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void Refresh();

    const RoverInfo* _focusedRover = nullptr;
    UpgradeType _upgradeType = UpgradeType::None;
    const UpgradeInfo* _focusedUpgrade = nullptr;
    engine::Ref<engine::Text> _titleLabel;
    engine::Ref<engine::Text> _descriptionLabel;
    engine::Ref<engine::Text> _counterLabel;
    engine::Ref<engine::Text> _priceLabel;
    engine::Ref<engine::Image> _iconImage;
    engine::Ref<engine::GameObject> _fullUpgradeTip;
    engine::Ref<UIBaseButton> _upgradeButton;
    // Closes the panel (the designer's binding of Hide).
    engine::Ref<UIBaseButton> _closeButton;
    engine::Subscription _buySubscription = 0;
    engine::Subscription _closeSubscription = 0;
};
