/*
 * Shows one upgrade category of a rover and sells its next step. Show stores the rover and
 * category, then Refresh looks for the first step not yet purchased, keeps it in _focusedUpgrade
 * and redraws the labels. The buy button buys that stored step and refreshes again, which moves
 * the panel on to the following one. The rover and the step are held as plain pointers the panel
 * does not own, so the rover data must outlive their use here.
 */
#include "game/menus/ui_upgrade_panel_controller.h"

#include "engine/core/registry.h"
#include "game/data/progress_manager.h"
#include "game/data/rover_info.h"
#include "game/data/upgrade_settings.h"
#include "game/menus/ui_base_button.h"
#include "game/shell/string_extensions.h"

VR_REGISTER_COMPONENT(UIUpgradePanelController);

void UIUpgradePanelController::Fields(engine::FieldVisitor& v) {
    v("_titleLabel", _titleLabel);
    v("_descriptionLabel", _descriptionLabel);
    v("_counterLabel", _counterLabel);
    v("_priceLabel", _priceLabel);
    v("_iconImage", _iconImage);
    v("_fullUpgradeTip", _fullUpgradeTip);
    v("_upgradeButton", _upgradeButton);
    v("_closeButton", _closeButton);
}

void UIUpgradePanelController::Awake() {
    if (UIBaseButton* buy = _upgradeButton.Get()) {
        _buySubscription =
            buy->OnClickEvent.Subscribe([this](const engine::PointerEventData&) { BuyFocusedUpgrade(); });
    }
    if (UIBaseButton* close = _closeButton.Get()) {
        _closeSubscription =
            close->OnClickEvent.Subscribe([this](const engine::PointerEventData&) { Hide(); });
    }
}

void UIUpgradePanelController::OnDestroy() {
    // The handlers capture this, so they have to leave the buttons before the panel is gone. A
    // button that no longer exists is skipped.
    if (UIBaseButton* buy = _upgradeButton.Get()) buy->OnClickEvent.Unsubscribe(_buySubscription);
    if (UIBaseButton* close = _closeButton.Get()) close->OnClickEvent.Unsubscribe(_closeSubscription);
}

void UIUpgradePanelController::Show(const RoverInfo* focusedRover, UpgradeType upgradeType,
                                    const std::string& icon) {
    _focusedRover = focusedRover;
    _upgradeType = upgradeType;
    if (engine::Image* image = _iconImage.Get()) image->sprite = icon;
    gameObject().SetActive(true);
    Refresh();
}

void UIUpgradePanelController::Hide() {
    // The focused rover and step stay set while hidden; the next Show replaces the rover and
    // category.
    gameObject().SetActive(false);
}

bool UIUpgradePanelController::BuyFocusedUpgrade() {
    // There is no rover before the first Show, and no step once the whole category is owned.
    if (!_focusedRover || !_focusedUpgrade) return false;
    ProgressManager* progress = ProgressManager::Instance();
    // A refused purchase leaves here, before the save and the redraw, so the panel stays as it
    // was.
    if (!progress->BuyUpgrade(_focusedRover->Id, _focusedUpgrade->Id)) return false;
    // A purchase is a save point of its own: the credits paid and the part bought reach the file
    // together, whatever happens to the app before the next run pays out.
    progress->Sync();
    if (engine::GameObject* tip = _fullUpgradeTip.Get())
        tip->SetActive(_focusedRover->IsRoverFullyUpgraded());
    // This must follow the purchase: the search then passes the step just bought and offers the
    // next one.
    Refresh();
    return true;
}

void UIUpgradePanelController::Refresh() {
    if (!_focusedRover) return;
    ProgressManager* progress = ProgressManager::Instance();
    const std::vector<UpgradeInfo>* steps = _focusedRover->GetUpgradeForType(_upgradeType);
    _focusedUpgrade = nullptr;
    int offered = -1;
    if (steps) {
        // The search stops at the first gap, so a later step is not offered while an earlier one
        // is unowned.
        for (size_t i = 0; i < steps->size(); ++i) {
            if (!progress->IsUpgradePurchased(_focusedRover->Id, (*steps)[i].Id)) {
                // Points into the rover's own step list, not at a copy.
                _focusedUpgrade = &(*steps)[i];
                offered = static_cast<int>(i);
                break;
            }
        }
    }
    const UpgradeSettings* settings = UpgradeSettings::Instance();
    if (engine::Text* title = _titleLabel.Get())
        title->SetText(settings ? settings->GetUpgradeTitle(_upgradeType) : "");
    if (engine::GameObject* tip = _fullUpgradeTip.Get())
        tip->SetActive(_focusedRover->IsRoverFullyUpgraded());
    if (engine::Text* description = _descriptionLabel.Get()) {
        description->SetText(settings ? settings->GetUpgradeDescription(_upgradeType) : "");
    }

    // The position of the last step, which is also the number of steps beyond the base part.
    const int last = steps ? static_cast<int>(steps->size()) - 1 : 0;
    engine::Text* counter = _counterLabel.Get();
    engine::Text* price = _priceLabel.Get();
    UIBaseButton* buy = _upgradeButton.Get();
    if (_focusedUpgrade) {
        // The base part is not counted. With four steps and the first two owned, offered is 2 and
        // last is 3, so the text reads "1/3".
        if (counter) counter->SetText(std::to_string(offered - 1) + "/" + std::to_string(last));
        if (price) {
            price->gameObject().SetActive(true);
            price->SetText(StringExtensions::Localize("HangarPrice") + ": " +
                           std::to_string(_focusedUpgrade->Price));
        }
        if (buy) buy->gameObject().SetActive(true);
    } else {
        // Reached when every step is owned, and also when the rover has no list for this category.
        // Four owned steps read "3/3"; a missing list reads "0/0".
        if (price) {
            price->gameObject().SetActive(true);
            price->SetText(StringExtensions::Localize("HangarMaxLevelTip"));
        }
        if (counter) counter->SetText(std::to_string(last) + "/" + std::to_string(last));
        if (buy) buy->gameObject().SetActive(false);
    }
}
