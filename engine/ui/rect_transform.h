#pragma once
// The rectangle of an interface element, laid out in its parent's rectangle:
//  - anchorMin/anchorMax (0..1 of the parent) mark the part of the parent the element follows; equal
//    anchors pin it to a point, different ones stretch it with the parent;
//  - sizeDelta is the size added to the anchored span (the plain size when the anchors are equal);
//  - anchoredPosition is where the pivot sits relative to the anchors' reference point;
//  - pivot (0..1 of its own rectangle) is the point it turns and scales about.
// The element's transform is placed from these (its local position is the pivot in the parent's space)
// and its rotation and scale turn and scale the rectangle. Units are the canvas's reference units.
//
// Whatever changes the layout (a setter here that changes a value, the element's transform moved, the
// element switched on or off, given another parent, or destroyed) marks its root canvas's layout out of
// date; the canvas lays itself out again only then.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/platform/screen.h"

namespace engine {

class Canvas;

class RectTransform : public Component, private TransformWatcher {
    VR_COMPONENT(RectTransform)
public:
    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Vec2 anchorMin() const { return _anchorMin; }
    Vec2 anchorMax() const { return _anchorMax; }
    Vec2 pivot() const { return _pivot; }
    Vec2 anchoredPosition() const { return _anchoredPosition; }
    Vec2 sizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    // Sets the width (axis 0) or height (axis 1) whatever the anchors are.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in local units, relative to the pivot (x, y is its lower left corner).
    Rect rect() const;
    Vec2 size() const;
    // The size it takes in a parent of this size.
    Vec2 SizeIn(Vec2 parentSize) const {
        Vec2 span = _anchorMax - _anchorMin;
        return {span.x * parentSize.x + _sizeDelta.x, span.y * parentSize.y + _sizeDelta.y};
    }

    // Window pixels (origin top left): the four corners (bottom-left, bottom-right, top-right,
    // top-left), their bounding box and its centre. Outside a canvas these are meaningless.
    void ScreenCorners(Vec2 out[4]) const;
    Rect ScreenRect() const;
    Vec2 ScreenCenter() const;
    // Local point (relative to the pivot) under a window pixel; false if the element is edge-on.
    bool ScreenPointToLocal(Vec2 screen, Vec2& local) const;
    Affine2 LocalToScreen() const;

    // The root canvas the element belongs to, or null.
    Canvas* canvas() const;
    // This element's own canvas sits at the root of an interface tree.
    bool IsCanvasRoot() const;
    // The pivot in effect (a screen overlay canvas is always centred).
    Vec2 EffectivePivot() const;

    // Lays the element out in a parent of this size and pivot (the canvas's layout pass).
    void ApplyLayout(Vec2 parentSize, Vec2 parentPivot);
    // The same for an element already known not to be a canvas root (the canvas's cached pass).
    void PlaceInParent(Vec2 parentSize, Vec2 parentPivot);
    // A layout group's placement: it wins over any move made through the transform. The transform
    // follows at the next layout pass (which comes right after the group's).
    void SetLayoutValues(Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta, Vec2 anchoredPosition);
    // Draw-only scale about the pivot (a pressed button shrinks a little); layout and touches ignore it.
    float feedbackScale = 1;

    // Something the layout reads changed here: the root canvas lays out again (layout components on
    // the element call it when their settings change).
    void MarkLayoutDirty();

private:
    void LocalPositionChanged() override;
    void HierarchyChanged() override;
    // The parent is a row that places its children itself (a move here is undone by its pass).
    bool InArrangedRow() const;
    Canvas* RootCanvas();
    // A component found on an object, kept while the object's component list looks the same (same
    // count, same first and last component): layout asks for these many times a frame.
    struct FoundComponent {
        const GameObject* object = nullptr;
        std::size_t count = 0;
        const Component* front = nullptr;
        const Component* back = nullptr;
        Component* found = nullptr;
        bool Holds(const GameObject* o) const;
        void Keep(const GameObject* o, Component* c);
    };
    Canvas* OwnCanvas() const;
    RectTransform* ParentRect(const GameObject& parent) const;
    mutable FoundComponent _ownCanvas, _parentRect;
    void ParentFrame(Vec2& size, Vec2& pivot) const;
    void Sync();
    Vec2 _anchorMin{0.5f, 0.5f}, _anchorMax{0.5f, 0.5f}, _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition{0, 0}, _sizeDelta{100, 100};
    Vec2 _written;  // the local position this component last gave the transform
    bool _hasWritten = false;
    bool _placingItself = false;  // a move of its own that needs no pass over the canvas
    Ref<Canvas> _rootCanvas;      // found once, again after the element or one above it got another parent
    bool _rootCanvasKnown = false;
};

}  // namespace engine

namespace engine {
// The element's RectTransform, added if it has none (every interface component needs one).
RectTransform& RequireRectTransform(GameObject& object);
}  // namespace engine
