/*
 * Draws one upgrade category's marks and price and passes clicks on with the category and its
 * icon. UpdateView rebuilds the marks on each call, and ShownMarks and FilledMarks read the result
 * back from the same images, not from stored counts.
 */
#include "game/menus/ui_upgrade_button.h"

#include "engine/core/registry.h"
#include "game/shell/string_extensions.h"

VR_REGISTER_COMPONENT(UIUpgradeButton);

void UIUpgradeButton::Awake() {
    // The background's own colour is saved here as the unselected one. Until this has run there is
    // no background to colour, so SetSelected does nothing.
    _background = GetComponent<engine::Image>();
    if (engine::Image* background = _background.Get()) _normalColor = background->color;
}

// With five marks, togglesCount 2 and togglesMax 3, marks 0 to 2 show, 0 and 1 are filled, and 3
// and 4 stay hidden. A count of -1 fills none.
void UIUpgradeButton::UpdateView(std::int32_t togglesCount, std::int32_t togglesMax, std::int32_t price) {
    for (const auto& toggle : _toggles) {
        if (!toggle) continue;
        // Every mark is reset first, so nothing filled or shown by an earlier call lingers.
        toggle->gameObject().SetActive(false);
        toggle->sprite = _toggleInactive;
    }
    // The base part has no mark: the marks count the steps bought beyond it.
    for (std::int32_t i = 0; i < togglesMax && i < static_cast<std::int32_t>(_toggles.size()); ++i) {
        engine::Image* toggle = _toggles[static_cast<size_t>(i)].Get();
        if (!toggle) continue;
        toggle->gameObject().SetActive(true);
        if (i < togglesCount) toggle->sprite = _toggleActive;
    }
    if (engine::Text* label = _priceLabel.Get()) {
        label->SetText(price <= 0 ? StringExtensions::Localize("HangarMaxLevelButton")
                                  : std::to_string(price) + " cr");
    }
}

void UIUpgradeButton::SetSelected(bool selected) {
    if (engine::Image* background = _background.Get())
        background->color = selected ? _selectedColor : _normalColor;
}

int UIUpgradeButton::ShownMarks() const {
    int shown = 0;
    for (const auto& toggle : _toggles) shown += toggle && toggle->gameObject().activeSelf();
    return shown;
}

int UIUpgradeButton::FilledMarks() const {
    int filled = 0;
    for (const auto& toggle : _toggles) {
        filled += toggle && toggle->gameObject().activeSelf() && toggle->sprite == _toggleActive;
    }
    return filled;
}

std::string UIUpgradeButton::PriceText() const {
    const engine::Text* label = _priceLabel.Get();
    return label ? label->text : std::string();
}

void UIUpgradeButton::OnClick(const engine::PointerEventData&) {
    const engine::Image* icon = _icon.Get();
    OnClickEvent.Invoke(_upgradeType, icon ? icon->sprite : std::string());
}
