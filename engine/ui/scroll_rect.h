#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging, coasting on after a fling
// (inertia, slowing by decelerationRate per second) and, with Elastic movement, pulled back when it
// has been dragged past its ends. normalizedPosition runs from 0 to 1 along each axis: 0 shows the
// content's left (bottom) end, 1 its right (top) end. onValueChanged is raised once in a frame in
// which the content moved, with the new normalized position.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/render/named_enum.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine {

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
VR_NAMED_ENUM(MovementType, "Unrestricted", "Elastic", "Clamped");

class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
    VR_COMPONENT(ScrollRect)
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // default: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed kept after one second

    Event<Vec2> onValueChanged;
    Event<const PointerEventData&> onBeginDrag;
    Event<const PointerEventData&> onEndDrag;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    // Moves the content to a normalized position. An explicit placement also ends any coasting.
    void SetNormalizedPosition(Vec2 value);
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    void SetNormalizedPosition(float value, int axis);

    Vec2 velocity() const { return _velocity; }  // reference units per second
    void SetVelocity(Vec2 v) { _velocity = v; }
    void StopMovement() { _velocity = {}; }
    bool isDragging() const { return _dragging; }

    void OnInitializePotentialDrag(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    struct Box {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
        bool operator==(const Box&) const = default;
    };
    RectTransform* View() const;
    bool AxisEnabled(int axis) const { return axis == 0 ? horizontal : vertical; }
    void UpdateBounds() const;
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);
    float NormalizedPosition(int axis) const;
    bool LocalCursor(Vec2 screen, Vec2& local) const;

    mutable Box _viewBounds, _contentBounds;
    Box _prevViewBounds, _prevContentBounds;
    Vec2 _prevPosition;
    bool _hasPrev = false;
    Vec2 _velocity;
    bool _dragging = false;
    int _dragPointer = -1;
    Vec2 _pointerStart, _contentStart;
};

}  // namespace engine
