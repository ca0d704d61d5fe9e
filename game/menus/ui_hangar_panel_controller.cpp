/*
 * Drives a browsable catalogue of rovers in which the focused rover decides what is on screen.
 * Start settles the selection, focuses it and then sets up the selector and browse controls; later
 * clicks go through Browse, which moves the focus by one and refreshes the same parts.
 * SetFocusedRover reads the rover's state from the progress manager and shows the matching
 * controls. Upgrade purchases refresh the category buttons while the panel is enabled.
 */
#include "game/menus/ui_hangar_panel_controller.h"

#include "engine/core/registry.h"
#include "engine/platform/screen.h"
#include "engine/ui/text.h"
#include "game/data/gameplay_context.h"
#include "game/data/progress_manager.h"
#include "game/data/rover_settings.h"
#include "game/menus/ui_base_button.h"
#include "game/menus/ui_rover_selector.h"
#include "game/menus/ui_upgrade_button.h"
#include "game/menus/ui_upgrade_panel_controller.h"
#include "game/shell/string_extensions.h"

VR_REGISTER_COMPONENT(UIHangarPanelController);

void UIHangarPanelController::Fields(engine::FieldVisitor& v) {
    v("_upgradePanel", _upgradePanel);
    v("_upgradeCategoryPanel", _upgradeCategoryPanel);
    v("_upgradeButtons", _upgradeButtons);
    v("_previousButton", _previousButton);
    v("_nextButton", _nextButton);
    v("_locker", _locker);
    v("_lockerTip", _lockerTip);
    v("_lockerTipKey", _lockerTipKey);
    v("_completedTip", _completedTip);
    v("_roverSelector", _roverSelector);
    v("_startButton", _startButton);
    v("_roverName", _roverName);
}

namespace {
void Show(engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// Replaces the first "{0}" only, so "World {0}" with 2 becomes "World 2"; a text without the mark
// comes back unchanged.
std::string WithValue(std::string text, int value) {
    const std::string::size_type at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}
}  // namespace

// For example, 1920 by 1080 is about 1.78 and gives 1, while 2400 by 1080 is about 2.22 and gives
// 4. A height of zero or less gives 1 and avoids the division.
float UIHangarPanelController::CategorySpacing(int width, int height) {
    if (height <= 0) return 1;
    return static_cast<float>(width) / static_cast<float>(height) <= kNarrowAspect ? 1.0f : 4.0f;
}

void UIHangarPanelController::Awake() {
    if (UIBaseButton* previous = _previousButton.Get()) {
        _previousSubscription =
            previous->OnClickEvent.Subscribe([this](const engine::PointerEventData&) { PreviousCar(); });
    }
    if (UIBaseButton* next = _nextButton.Get()) {
        _nextSubscription =
            next->OnClickEvent.Subscribe([this](const engine::PointerEventData&) { NextCar(); });
    }
}

void UIHangarPanelController::OnDestroy() {
    if (UIBaseButton* previous = _previousButton.Get())
        previous->OnClickEvent.Unsubscribe(_previousSubscription);
    if (UIBaseButton* next = _nextButton.Get()) next->OnClickEvent.Unsubscribe(_nextSubscription);
    // The two lists are matched by index. The second bound matters when the panel is destroyed
    // before Start has filled the subscriptions.
    for (size_t i = 0; i < _upgradeButtons.size() && i < _buttonSubscriptions.size(); ++i) {
        if (UIUpgradeButton* button = _upgradeButtons[i].Get())
            button->OnClickEvent.Unsubscribe(_buttonSubscriptions[i]);
    }
}

void UIHangarPanelController::OnEnable() {
    _progress = ProgressManager::Instance();
    _purchaseSubscription = _progress->OnUpgradePurchased.Subscribe(
        [this](const std::string&, const std::string&) { RefreshUpgradeButtons(); });
}

void UIHangarPanelController::OnDisable() {
    // The manager may already be gone when the app closes; a new one must not be made for this.
    if (ProgressManager* progress = _progress.Get())
        progress->OnUpgradePurchased.Unsubscribe(_purchaseSubscription);
    _purchaseSubscription = 0;
}

void UIHangarPanelController::Start() {
    for (const auto& ref : _upgradeButtons) {
        UIUpgradeButton* button = ref.Get();
        // A missing button still adds a 0, which keeps each subscription at the index of its
        // button for OnDestroy. The handler reads the focused rover at the time of the click, so
        // it needs no new subscription after browsing.
        _buttonSubscriptions.push_back(
            button ? button->OnClickEvent.Subscribe([this](UpgradeType type, const std::string& icon) {
                if (UIUpgradePanelController* panel = _upgradePanel.Get())
                    panel->Show(_focusedRover, type, icon);
            })
                   : 0);
    }

    const RoverSettings* rovers = RoverSettings::Instance();
    GameplayContext* context = GameplayContext::Instance();
    ProgressManager* progress = ProgressManager::Instance();
    // With nothing selected yet, the first rover of the catalogue is taken.
    if (!context->SelectedRover() && rovers && !rovers->RoverInfos.empty()) {
        context->SetSelectedRover(&rovers->RoverInfos.front());
    }
    // A selected rover whose state has become completed gives way to the progress manager's
    // current one. Both corrections must come before the focus is set from the context below.
    if (context->SelectedRover() &&
        progress->GetRoverState(context->SelectedRover()->Id) == RoverState::Completed) {
        context->SetSelectedRover(progress->GetCurrentRover());
    }
    SetFocusedRover(context->SelectedRover());

    if (UIRoverSelector* selector = _roverSelector.Get()) {
        selector->Init();
        selector->SetRover(_focusedRover, false);
    }
    if (UIUpgradePanelController* panel = _upgradePanel.Get()) panel->Hide();
    UpdateBrowseButtons();
    if (engine::HorizontalLayoutGroup* row = _upgradeCategoryPanel.Get()) {
        row->SetSpacing(CategorySpacing(engine::Screen::width(), engine::Screen::height()));
    }
}

// Focuses a rover and shows the controls for its state; null clears the focus but leaves the
// widgets as they are. The focus is stored first because RefreshUpgradeButtons and FocusedIndex
// read it.
void UIHangarPanelController::SetFocusedRover(const RoverInfo* rover) {
    _focusedRover = rover;
    if (!rover) return;
    if (engine::Text* name = _roverName.Get()) name->SetText(rover->LocalizedName());
    const RoverState state = ProgressManager::Instance()->GetRoverState(rover->Id);
    const bool opened = state == RoverState::Opened;
    Show(_startButton.Get(), opened);
    Show(_upgradeCategoryPanel ? &_upgradeCategoryPanel->gameObject() : nullptr, opened);
    Show(_locker.Get(), state == RoverState::Closed);
    Show(_completedTip.Get(), state == RoverState::Completed);
    Show(_lockerTip.Get(), state == RoverState::Closed);
    if (opened) {
        // Only an opened rover becomes the selection, so browsing past closed or completed ones
        // leaves the previous choice in the context.
        GameplayContext::Instance()->SetSelectedRover(rover);
        RefreshUpgradeButtons();
    } else if (state == RoverState::Closed && !_lockerTipKey.empty()) {
        if (engine::GameObject* tip = _lockerTip.Get()) {
            if (auto* label = tip->GetComponentInChildren<engine::Text>(true)) {
                label->SetText(WithValue(StringExtensions::Localize(_lockerTipKey), FocusedIndex()));
            }
        }
    }
}

void UIHangarPanelController::RefreshUpgradeButtons() {
    if (!_focusedRover) return;
    for (const auto& ref : _upgradeButtons) {
        UIUpgradeButton* button = ref.Get();
        if (!button) continue;
        const std::vector<UpgradeInfo>* steps = _focusedRover->GetUpgradeForType(button->UpgradeType());
        if (!steps) continue;
        // The installed step is found by address, not by value, so the pointer has to refer to an
        // element of this same list; otherwise the position stays -1, as with nothing installed.
        const UpgradeInfo* installed = _focusedRover->GetInstalledUpgradeForType(button->UpgradeType());
        int position = -1;
        for (size_t i = 0; i < steps->size(); ++i) {
            if (&(*steps)[i] == installed) position = static_cast<int>(i);
        }
        // With three steps and the second installed, the position is 1, the next index 2 and the
        // price that of the third step. With none installed the next index is 0; with the last
        // installed it is 3, past the end, so the price is 0.
        const size_t next = static_cast<size_t>(position + 1);
        const std::int32_t price = next < steps->size() ? (*steps)[next].Price : 0;
        // The second argument is the index of the last step, not the number of steps: 2 for a list
        // of three.
        button->UpdateView(position, static_cast<std::int32_t>(steps->size()) - 1, price);
    }
}

// Finds the focused rover by its id and counts from 0; -1 means no catalogue, no focus or no
// match.
int UIHangarPanelController::FocusedIndex() const {
    const RoverSettings* rovers = RoverSettings::Instance();
    if (!rovers || !_focusedRover) return -1;
    for (size_t i = 0; i < rovers->RoverInfos.size(); ++i) {
        if (rovers->RoverInfos[i].Id == _focusedRover->Id) return static_cast<int>(i);
    }
    return -1;
}

void UIHangarPanelController::UpdateBrowseButtons() {
    const RoverSettings* rovers = RoverSettings::Instance();
    const int index = FocusedIndex();
    const int count = rovers ? static_cast<int>(rovers->RoverInfos.size()) : 0;
    Show(_previousButton ? &_previousButton->gameObject() : nullptr, index > 0);
    // An empty or missing catalogue gives -1 on both sides, so the next control is hidden then as
    // well as on the last rover.
    Show(_nextButton ? &_nextButton->gameObject() : nullptr, index != count - 1);
}

void UIHangarPanelController::NextCar() {
    Browse(+1);
}
void UIHangarPanelController::PreviousCar() {
    Browse(-1);
}

void UIHangarPanelController::Browse(int step) {
    const RoverSettings* rovers = RoverSettings::Instance();
    if (!rovers || rovers->RoverInfos.empty()) return;
    const int last = static_cast<int>(rovers->RoverInfos.size()) - 1;
    int index = FocusedIndex() + step;
    // Clamping stops at the ends instead of wrapping: with five rovers, a step on from index 4
    // gives 5 and is brought back to 4. An unknown focus of -1 lands on the first rover in either
    // direction.
    index = index < 0 ? 0 : index > last ? last : index;
    SetFocusedRover(&rovers->RoverInfos[static_cast<size_t>(index)]);
    if (UIRoverSelector* selector = _roverSelector.Get()) selector->SetRover(_focusedRover, true);
    // The upgrade panel was opened for the rover that had the focus before, so it is closed on
    // each browse step.
    if (UIUpgradePanelController* panel = _upgradePanel.Get()) panel->Hide();
    UpdateBrowseButtons();
}
