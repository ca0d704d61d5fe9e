#pragma once
// The level map: a horizontal strip with one item per catalog level, in story order. It opens centred
// on the current level, scrolls by dragging with inertia, and always comes to rest with one item
// centred: the focused level, which also becomes the selected level. Below it the play button and the
// information tip follow whichever item is nearest the centre, every frame.
//
// Motion: at rest -> (drag begins) dragging -> (drag ends) coasting -> (nearly stopped, or a tap on an
// item) snapping -> at rest. While dragging or snapping, focus requests are ignored.
//
// With a pad or the arrow keys, the item the interface navigation selects slides to the centre, as a
// tap on it would: the next item along comes into reach, and the play button (or A again) acts on the
// item in sight. A selection made while the strip snaps is focused once the snap ends.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/scroll_rect.h"

namespace engine {
class Button;
}
class UIGotoGarageButton;
class UILevelInfoView;
class UILevelView;

class UILevelScrollController : public engine::Component {
    VR_COMPONENT(UILevelScrollController)
public:
    // The focused item, or null while the strip is dragged, snapping or still coasting.
    UILevelView* FocusedItem() const;
    // The item nearest the centre, worked out from the scroll position alone.
    UILevelView* ClosestItem() const;
    // Focuses an item, with the easing snap when `animate` is set. Ignored while dragging or snapping.
    void FocusOnViewItem(UILevelView* targetItem, bool animate);

    void OnBeginDrag();
    void OnEndDrag();

    const std::vector<engine::Ref<UILevelView>>& Items() const { return _items; }
    bool IsDragging() const { return _isDragging; }
    bool IsScrolling() const { return _isScrolling; }
    bool IsAnimating() const { return _isAnimating; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildStrip();
    void OnScrollChanged(engine::Vec2 value);
    void StartFocus(UILevelView* target, bool animate);
    engine::Routine FocusRoutine(engine::Ref<UILevelView> target, bool animate);
    UILevelView* NearestToCentre() const;
    int IndexOf(const UILevelView* item) const;
    void FollowNavigation();

    engine::Ref<engine::ScrollRect> _scroll;
    std::string _levelViewItemTemplate;
    engine::Ref<UIGotoGarageButton> _garageButton;
    engine::Ref<UILevelInfoView> _infoTip;

    std::vector<engine::Ref<UILevelView>> _items;
    engine::Ref<UILevelView> _focusedView;
    engine::Ref<engine::Button> _navigationSeen;  // the navigation's selection last frame
    engine::Ref<UILevelView> _navigationTarget;   // an item it selected, still to be focused
    bool _isDragging = false;
    bool _isScrolling = false;
    bool _isAnimating = false;
    engine::Vec2 _prevValue;
    engine::RoutineHandle _animationRoutine = 0;
    engine::Subscription _valueSubscription = 0;
    engine::Subscription _beginDragSubscription = 0;
    engine::Subscription _endDragSubscription = 0;
};
