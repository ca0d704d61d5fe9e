#pragma once
// A hangar category button: the category's icon, one mark per step beyond the base part (filled up to
// the installed step) and the price of the next step, or the maximum-level text once every step is
// owned. A click opens the upgrade panel for its category.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/upgrade_type.h"
#include "game/menus/ui_base_button.h"

class UIUpgradeButton : public UIBaseButton {
    VR_COMPONENT(UIUpgradeButton)
public:
    // (category, the icon's picture). It hides the shared base's click event of the same name, which
    // stays reachable as UIBaseButton::OnClickEvent.
    engine::Event<::UpgradeType, const std::string&> OnClickEvent;

    ::UpgradeType UpgradeType() const { return _upgradeType; }
    // `togglesCount`: position of the installed step (-1 for none); `togglesMax`: steps minus 1;
    // `price`: the next step's price, 0 when every step is owned.
    void UpdateView(std::int32_t togglesCount, std::int32_t togglesMax, std::int32_t price);
    void SetSelected(bool selected);

    // For tests and tools: how many marks show and how many of them are filled.
    int ShownMarks() const;
    int FilledMarks() const;
    std::string PriceText() const;

    void Fields(engine::FieldVisitor& v) override {
        v("_upgradeType", _upgradeType);
        v("_toggles", _toggles);
        v("_toggleActive", _toggleActive);
        v("_toggleInactive", _toggleInactive);
        v("_icon", _icon);
        v("_priceLabel", _priceLabel);
        v("_selectedColor", _selectedColor);
    }
    void Awake() override;

protected:
    void OnClick(const engine::PointerEventData& eventData) override;

private:
    ::UpgradeType _upgradeType = ::UpgradeType::None;
    std::vector<engine::Ref<engine::Image>> _toggles;
    std::string _toggleActive;
    std::string _toggleInactive;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _priceLabel;
    engine::Color _selectedColor{1, 0.9f, 0.55f, 1};
    engine::Color _normalColor{1, 1, 1, 1};
    engine::Ref<engine::Image> _background;
};
