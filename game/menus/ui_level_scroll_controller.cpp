/*
 * Builds a strip of level items and moves it so that one of them comes to rest in the centre.
 * Scrolling, navigation and taps all lead to StartFocus, which runs FocusRoutine: that picks the
 * item, makes its level the selected one and moves the scroll position. Three flags tie the steps
 * together: _isDragging, _isAnimating and _isScrolling, which stays set from the start of a drag
 * until a focus has finished. An item's index in _items gives its scroll position, so BuildStrip
 * has to fill that list first. Update hands the closest item to the garage button and the tip.
 */
#include "game/menus/ui_level_scroll_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/ui_navigation.h"
#include "game/data/gameplay_context.h"
#include "game/data/level_settings.h"
#include "game/data/progress_manager.h"
#include "game/menus/ui_goto_garage_button.h"
#include "game/menus/ui_level_info_view.h"
#include "game/menus/ui_level_view.h"

VR_REGISTER_COMPONENT(UILevelScrollController);

void UILevelScrollController::Fields(engine::FieldVisitor& v) {
    v("_scroll", _scroll);
    v("_levelViewItemTemplate", _levelViewItemTemplate);
    v("_garageButton", _garageButton);
    v("_infoTip", _infoTip);
}

namespace {
// Squared change of position between two position events, per item, below which a coasting strip
// counts as stopped and snaps.
constexpr float kRestThresholdPerItem = 0.0000001f;
// Each frame of a snap covers this share of the remaining way, and it ends this close to the target.
constexpr float kSnapShare = 0.3f;
// In normalized units. A step leaves 0.7 of the way, so a snap from 0.25 away ends after 22 steps:
// 0.25 * 0.7^22 is just under 0.0001.
constexpr float kSnapTolerance = 0.0001f;
}  // namespace

void UILevelScrollController::Awake() {
    // One finger drives the strip; the level turns several fingers back on for its pedals.
    engine::Input::SetMultiTouchEnabled(false);
}

void UILevelScrollController::OnDestroy() {
    engine::Input::SetMultiTouchEnabled(true);
    // The handlers capture `this`, so they have to come off the scroll rect before the controller
    // is gone.
    if (engine::ScrollRect* scroll = _scroll.Get()) {
        scroll->onValueChanged.Unsubscribe(_valueSubscription);
        scroll->onBeginDrag.Unsubscribe(_beginDragSubscription);
        scroll->onEndDrag.Unsubscribe(_endDragSubscription);
    }
}

void UILevelScrollController::Start() {
    BuildStrip();
}

void UILevelScrollController::BuildStrip() {
    engine::ScrollRect* scroll = _scroll.Get();
    const LevelSettings* levels = LevelSettings::Instance();
    if (!scroll || !scroll->content || !levels) return;
    engine::GameObject& content = scroll->content->gameObject();

    const LevelInfo* current = ProgressManager::Instance()->GetCurrentLevel();
    UILevelView* remembered = nullptr;
    for (const LevelInfo& level : levels->LevelsInfo) {
        engine::GameObject* object = engine::Resources::Instantiate(_levelViewItemTemplate, &content);
        UILevelView* item = object ? object->GetComponent<UILevelView>() : nullptr;
        if (!item) continue;
        _items.push_back(item);
        // The view keeps this pointer, so the catalog's list must stay in place as long as the
        // strip exists.
        item->SetLevelInfo(&level);
        if (current && level.Id == current->Id && !remembered) remembered = item;
    }
    if (_items.empty()) return;
    if (!remembered) remembered = _items.front().Get();

    // Half a view of padding on both ends lets the first and the last item reach the centre; item i of
    // n is then centred exactly at the normalized position i / (n - 1).
    if (auto* group = content.GetComponent<engine::HorizontalLayoutGroup>()) {
        const float viewWidth = scroll->GetComponent<engine::RectTransform>()->size().x;
        // With a view 1000 wide and items 300 wide this is 500 - 150 = 350, which puts the first
        // item's middle at 350 + 150 = 500, the view's centre.
        const int padding =
            static_cast<int>(viewWidth * 0.5f - static_cast<float>(_items.front()->GetOffset()));
        engine::RectOffset offsets = group->padding();
        offsets.left = offsets.right = static_cast<float>(padding);
        group->SetPadding(offsets);
    }
    // The content's width must be known before a normalized position can be set on it.
    engine::Canvas::ForceUpdateCanvases();

    _valueSubscription =
        scroll->onValueChanged.Subscribe([this](engine::Vec2 value) { OnScrollChanged(value); });
    _beginDragSubscription =
        scroll->onBeginDrag.Subscribe([this](const engine::PointerEventData&) { OnBeginDrag(); });
    _endDragSubscription =
        scroll->onEndDrag.Subscribe([this](const engine::PointerEventData&) { OnEndDrag(); });
    // The starting point for the first comparison in OnScrollChanged.
    _prevValue = scroll->normalizedPosition();
    FocusOnViewItem(remembered, false);
}

void UILevelScrollController::Update() {
    FollowNavigation();
    engine::ScrollRect* scroll = _scroll.Get();
    // A drag let go without any fling leaves nothing moving, so no position event would ever start the
    // snap: the strip would stay between two items. It snaps from here instead.
    if (scroll && _isScrolling && !_isDragging && !_isAnimating && scroll->velocity() == engine::Vec2{}) {
        // A null target leaves the choice to FocusRoutine, which takes the item nearest the
        // centre.
        StartFocus(nullptr, true);
    }
    UILevelView* closest = ClosestItem();
    if (!closest) return;
    if (UIGotoGarageButton* button = _garageButton.Get()) button->SetLockState(closest->State());
    if (UILevelInfoView* tip = _infoTip.Get()) tip->SetState(*closest);
}

// HandleTap compares itself with this result, so a tap on a moving strip asks for focus and does
// not open a level.
UILevelView* UILevelScrollController::FocusedItem() const {
    if (_isDragging || _isAnimating || _isScrolling) return nullptr;
    return _focusedView.Get();
}

UILevelView* UILevelScrollController::ClosestItem() const {
    // At rest the focused item itself is the answer; the scroll position counts only while the
    // strip is in motion.
    if (!_isDragging && !_isAnimating && !_isScrolling) return _focusedView.Get();
    const engine::ScrollRect* scroll = _scroll.Get();
    if (_items.empty() || !scroll) return nullptr;
    const int n = static_cast<int>(_items.size());
    // A single item has no spacing, and n - 1 would make the step a division by zero.
    if (n == 1) return _items.front().Get();
    // With 5 items the step is 0.25: position 0.6 gives 2.4 and so index 2. A strip pulled past
    // its end, say to 1.2, gives 5, which the clamp below brings back to 4.
    const float step = 1.0f / static_cast<float>(n - 1);
    // Halves go to the even index (the default rounding mode).
    const int index = static_cast<int>(std::nearbyint(scroll->horizontalNormalizedPosition() / step));
    return _items[static_cast<size_t>(std::clamp(index, 0, n - 1))].Get();
}

// A request during coasting is accepted and cuts the coasting short; one made during a drag or
// snap is dropped, not queued.
void UILevelScrollController::FocusOnViewItem(UILevelView* targetItem, bool animate) {
    if (_isDragging || _isAnimating) return;
    _focusedView = targetItem;
    StartFocus(targetItem, animate);
}

// Works in two stages: a change of selection is noted as a target at once, and the target waits
// until the strip is free. If the selection passes over several items during one snap, only the
// last of them is focused.
void UILevelScrollController::FollowNavigation() {
    engine::Button* selected = engine::UiNavigation::Of(gameObject().world()).selected();
    // Only a change counts. Acting on an unchanged selection would pull the strip back to it after
    // the player had dragged it away.
    if (selected != _navigationSeen.Get()) {
        _navigationSeen = selected;
        if (UILevelView* item = selected ? selected->GetComponent<UILevelView>() : nullptr)
            _navigationTarget = item;
    }
    UILevelView* target = _navigationTarget.Get();
    if (!target || _isDragging || _isAnimating) return;
    _navigationTarget = nullptr;
    if (target != _focusedView.Get() || _isScrolling) FocusOnViewItem(target, true);
}

void UILevelScrollController::OnBeginDrag() {
    _navigationTarget = nullptr;  // the finger has the strip now
    _isDragging = true;
    _isScrolling = true;
    // A stopped routine does not reach its own end, so its handle and _isAnimating are reset here.
    if (_animationRoutine) StopRoutine(_animationRoutine);
    _animationRoutine = 0;
    _isAnimating = false;
}

// _isScrolling stays set: the strip now coasts until OnScrollChanged or Update starts the snap.
void UILevelScrollController::OnEndDrag() {
    _isDragging = false;
}

void UILevelScrollController::OnScrollChanged(engine::Vec2 value) {
    if (!_isDragging && !_isAnimating) {
        const engine::Vec2 change = value - _prevValue;
        const float squared = change.x * change.x + change.y * change.y;
        // With 10 items the limit is 0.000001 squared, a change of about 0.001 of the scroll range
        // between two events.
        if (squared <= static_cast<float>(_items.size()) * kRestThresholdPerItem) StartFocus(nullptr, true);
    }
    // Kept up to date during drags and snaps too, so the first coasting event is compared with the
    // latest position and not with an old one.
    _prevValue = value;
}

// Stops the running routine first, since two of them would pull the strip towards different goals.
void UILevelScrollController::StartFocus(UILevelView* target, bool animate) {
    if (_animationRoutine) StopRoutine(_animationRoutine);
    _animationRoutine = StartRoutine(FocusRoutine(target, animate));
}

UILevelView* UILevelScrollController::NearestToCentre() const {
    const engine::Vec3 centre = _scroll->transform().position();
    float best = 1000;
    UILevelView* nearest = _items.empty() ? nullptr : _items.front().Get();
    for (const auto& item : _items) {
        if (!item) continue;
        const engine::Vec3 d = item->transform().position() - centre;
        const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        if (distance < best) {
            best = distance;
            nearest = item.Get();
        }
    }
    return nearest;
}

// An item that is not in the strip counts as the first one.
int UILevelScrollController::IndexOf(const UILevelView* item) const {
    for (size_t i = 0; i < _items.size(); ++i) {
        if (_items[i].Get() == item) return static_cast<int>(i);
    }
    return 0;
}

engine::Routine UILevelScrollController::FocusRoutine(engine::Ref<UILevelView> target, bool animate) {
    // Set before the strip moves, so that position events during the snap do not start another one
    // from OnScrollChanged.
    _isAnimating = true;
    if (target)
        _focusedView = target;
    else
        _focusedView = NearestToCentre();
    engine::ScrollRect* scroll = _scroll.Get();
    UILevelView* focused = _focusedView.Get();
    if (!scroll || !focused) {
        // Both flags must be cleared on this way out as well, or later focus requests would be
        // ignored.
        _isAnimating = false;
        _isScrolling = false;
        co_return;
    }
    // The level is selected as the snap begins, so a drag that interrupts the snap leaves it
    // selected.
    GameplayContext::Instance()->SetSelectedLevel(focused->GetLevelInfo());

    const int n = static_cast<int>(_items.size());
    // The third of 5 items has index 2 and goes to 2 / 4 = 0.5; a lone item goes to 0.
    const float goal = n > 1 ? static_cast<float>(IndexOf(focused)) / static_cast<float>(n - 1) : 0.0f;
    if (!animate) {
        scroll->SetHorizontalNormalizedPosition(goal);
        _prevValue = scroll->normalizedPosition();
        _isAnimating = false;
        _isScrolling = false;
        co_return;
    }
    while (true) {
        const float p = scroll->horizontalNormalizedPosition();
        if (std::fabs(p - goal) <= kSnapTolerance) break;
        // From 0 towards 1 the positions run 0.3, 0.51, 0.657: quick at first, then slower.
        scroll->SetHorizontalNormalizedPosition(p + (goal - p) * kSnapShare);
        co_await engine::WaitFrame{};
    }
    _isAnimating = false;
    _isScrolling = false;
    _animationRoutine = 0;
}
