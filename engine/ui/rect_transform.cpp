/*
 * Turns anchors, pivot, size and offset into a local position for the element's transform, and
 * answers questions about its rectangle in local units and in window pixels. Sizes are worked out
 * on request by climbing through the parents, so a parent's change shows at once in its children's
 * size, while their positions wait for a Sync or a canvas pass. Both of those end in
 * PlaceInParent, which compares the transform with the last position written there to notice moves
 * made from outside. Changes that concern the wider layout are reported to the root canvas, which
 * is looked up once and remembered.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_layout_group.h"

namespace engine {

VR_REGISTER_COMPONENT(RectTransform);

RectTransform& RequireRectTransform(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

void RectTransform::Fields(FieldVisitor& v) {
    v("anchorMin", _anchorMin);
    v("anchorMax", _anchorMax);
    v("pivot", _pivot);
    v("anchoredPosition", _anchoredPosition);
    v("sizeDelta", _sizeDelta);
}

void RectTransform::Awake() {
    transform().SetWatcher(this);
    Sync();
}

void RectTransform::OnEnable() {
    MarkLayoutDirty();
}

void RectTransform::OnDisable() {
    MarkLayoutDirty();
}

// The watcher is cleared only while it is still this component, so one set later by something else
// stays in place.
void RectTransform::OnDestroy() {
    MarkLayoutDirty();
    if (transform().watcher() == this) transform().SetWatcher(nullptr);
}

// The flag, not the pointer, tells whether the search was done, so an element outside a canvas
// remembers that too and does not climb its parents on each change. HierarchyChanged resets it.
Canvas* RectTransform::RootCanvas() {
    if (!_rootCanvasKnown) {
        _rootCanvas = canvas();
        _rootCanvasKnown = true;
    }
    return _rootCanvas.Get();
}

void RectTransform::MarkLayoutDirty() {
    if (Canvas* root = RootCanvas()) root->MarkLayoutDirty();
}

// Moves made by SetAnchoredPosition's short path are ignored here; other moves of the transform
// ask for a layout pass.
void RectTransform::LocalPositionChanged() {
    if (!_placingItself) MarkLayoutDirty();
}

void RectTransform::HierarchyChanged() {
    MarkLayoutDirty();  // where it was
    // The remembered root is dropped only after the first mark, which relies on it to reach the
    // canvas the element is leaving.
    _rootCanvasKnown = false;
    _ownCanvas = {};
    _parentRect = {};
    MarkLayoutDirty();  // where it is now
}

// Each setter places the element at once; a value that changed also marks the canvas's layout.
void RectTransform::SetAnchorMin(Vec2 v) {
    const bool changed = v != _anchorMin;
    _anchorMin = v;
    Sync();
    if (changed) MarkLayoutDirty();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    const bool changed = v != _anchorMax;
    _anchorMax = v;
    Sync();
    if (changed) MarkLayoutDirty();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    const bool changed = min != _anchorMin || max != _anchorMax;
    _anchorMin = min;
    _anchorMax = max;
    Sync();
    if (changed) MarkLayoutDirty();
}
void RectTransform::SetPivot(Vec2 v) {
    const bool changed = v != _pivot;
    _pivot = v;
    Sync();
    if (changed) MarkLayoutDirty();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Without this call PlaceInParent would add the earlier move to the new value: after a move by
    // 5, a request for 20 would end at 25.
    Sync();  // takes in any move made through the transform first
    const bool changed = v != _anchoredPosition;
    _anchoredPosition = v;
    // A canvas root is not placed by Sync, and an arranged row sets its children's positions
    // itself, so in both cases a changed value needs the canvas's pass.
    if (!changed || IsCanvasRoot() || InArrangedRow()) {
        Sync();
        if (changed) MarkLayoutDirty();
        return;
    }
    // A plain move within its parent is placed here and now, its children go with it, and nothing
    // else the canvas lays out hangs on where it stands: no pass over the whole canvas (a pointer
    // that slides along a bar every metre would otherwise lay the interface out every metre).
    _placingItself = true;
    Sync();
    _placingItself = false;
}

bool RectTransform::InArrangedRow() const {
    const GameObject* parent = gameObject().parent();
    if (!parent) return false;
    const auto* group = parent->GetComponent<HorizontalLayoutGroup>();
    return group && group->isActiveAndEnabled();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    const bool changed = v != _sizeDelta;
    _sizeDelta = v;
    Sync();
    if (changed) MarkLayoutDirty();
}

// Solves SizeIn for sizeDelta. With anchors 0.25 and 0.75 in a parent 400 wide the span is 200, so
// a width of 300 gives a sizeDelta of 100. An axis other than 0 means height.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vec2 parentSize, parentPivot;
    ParentFrame(parentSize, parentPivot);
    Vec2 sizeDelta = _sizeDelta;
    if (axis == 0) {
        sizeDelta.x = size - (_anchorMax.x - _anchorMin.x) * parentSize.x;
    } else {
        sizeDelta.y = size - (_anchorMax.y - _anchorMin.y) * parentSize.y;
    }
    SetSizeDelta(sizeDelta);
}

bool RectTransform::FoundComponent::Holds(const GameObject* o) const {
    // The object is compared first, so the kept component is looked into only when the question is
    // about the same object.
    if (object != o || (found && found->IsPendingDestroy())) return false;  // a dying one is not found
    const auto& list = o->components();
    return list.size() == count && (count == 0 || (list.front().get() == front && list.back().get() == back));
}

// A null result is kept as well, so an object without the component is not searched again until
// its list changes.
void RectTransform::FoundComponent::Keep(const GameObject* o, Component* c) {
    const auto& list = o->components();
    object = o;
    count = list.size();
    front = count ? list.front().get() : nullptr;
    back = count ? list.back().get() : nullptr;
    found = c;
}

Canvas* RectTransform::OwnCanvas() const {
    const GameObject* o = &gameObject();
    if (!_ownCanvas.Holds(o)) _ownCanvas.Keep(o, o->GetComponent<Canvas>());
    return static_cast<Canvas*>(_ownCanvas.found);
}

RectTransform* RectTransform::ParentRect(const GameObject& parent) const {
    if (!_parentRect.Holds(&parent)) _parentRect.Keep(&parent, parent.GetComponent<RectTransform>());
    return static_cast<RectTransform*>(_parentRect.found);
}

// Climbs to the very top and keeps the last canvas met, so with nested canvases the outermost one
// wins.
Canvas* RectTransform::canvas() const {
    Canvas* root = nullptr;
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    }
    return root;
}

bool RectTransform::IsCanvasRoot() const {
    Canvas* c = OwnCanvas();
    return c && c->isRootCanvas();
}

Vec2 RectTransform::EffectivePivot() const {
    if (IsCanvasRoot() && OwnCanvas()->renderMode == RenderMode::ScreenSpaceOverlay) return {0.5f, 0.5f};
    return _pivot;
}

// The direct parent goes through the cached lookup; objects further up are searched afresh on each
// call. With no RectTransform above, the size is zero, so the anchors add nothing and the
// element's size is its plain sizeDelta.
void RectTransform::ParentFrame(Vec2& size, Vec2& pivot) const {
    // Plain objects between elements pass their parent's rectangle through.
    const GameObject* direct = gameObject().parent();
    if (direct) {
        if (RectTransform* rt = ParentRect(*direct)) {
            size = rt->size();
            pivot = rt->EffectivePivot();
            return;
        }
    }
    for (const GameObject* p = direct ? direct->parent() : nullptr; p; p = p->parent()) {
        if (auto* rt = p->GetComponent<RectTransform>()) {
            size = rt->size();
            pivot = rt->EffectivePivot();
            return;
        }
    }
    size = {0, 0};
    pivot = {0.5f, 0.5f};
}

// Climbs through ParentFrame, which asks the parent for its own size, until a canvas root or an
// element with no rectangle above it ends the chain. A root that is not a screen overlay takes
// sizeDelta as its whole size, whatever its anchors.
Vec2 RectTransform::size() const {
    if (IsCanvasRoot()) {
        Canvas* c = OwnCanvas();
        if (c->renderMode == RenderMode::ScreenSpaceOverlay) return c->CanvasSize();
        return _sizeDelta;
    }
    Vec2 parentSize, parentPivot;
    ParentFrame(parentSize, parentPivot);
    return SizeIn(parentSize);
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    Vec2 p = EffectivePivot();
    // The origin is the pivot, so a 200 by 100 element with pivot (0.5, 0) gets x -100 and y 0.
    return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

void RectTransform::ApplyLayout(Vec2 parentSize, Vec2 parentPivot) {
    if (IsCanvasRoot()) return;  // the canvas places itself
    PlaceInParent(parentSize, parentPivot);
}

void RectTransform::PlaceInParent(Vec2 parentSize, Vec2 parentPivot) {
    Vec3 current = transform().localPosition();
    if (_hasWritten && (current.x != _written.x || current.y != _written.y)) {
        // Someone moved the transform itself (a position tween): the element follows.
        _anchoredPosition += current.xy() - _written;
    }
    Vec2 parentMin{-parentPivot.x * parentSize.x, -parentPivot.y * parentSize.y};
    Vec2 lo{parentMin.x + _anchorMin.x * parentSize.x, parentMin.y + _anchorMin.y * parentSize.y};
    Vec2 hi{parentMin.x + _anchorMax.x * parentSize.x, parentMin.y + _anchorMax.y * parentSize.y};
    Vec2 reference{lo.x + (hi.x - lo.x) * _pivot.x, lo.y + (hi.y - lo.y) * _pivot.y};
    Vec2 local = reference + _anchoredPosition;
    // An unchanged position is not written again, and z is carried over because layout decides
    // only x and y.
    if (!_hasWritten || local.x != current.x || local.y != current.y)
        transform().SetLocalPosition({local, current.z});
    _written = local;
    _hasWritten = true;
}

void RectTransform::SetLayoutValues(Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta, Vec2 anchoredPosition) {
    if (anchorMin == _anchorMin && anchorMax == _anchorMax && sizeDelta == _sizeDelta &&
        anchoredPosition == _anchoredPosition) {
        return;
    }
    MarkLayoutDirty();  // the group's pass is followed by one more that places the element anew
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _sizeDelta = sizeDelta;
    _anchoredPosition = anchoredPosition;
    // Taking the present position as the last written one makes PlaceInParent see no outside move;
    // otherwise it would add the difference to the offset the group has just set.
    if (_hasWritten) _written = transform().localPosition().xy();
}

void RectTransform::Sync() {
    Vec2 parentSize, parentPivot;
    ParentFrame(parentSize, parentPivot);
    ApplyLayout(parentSize, parentPivot);
}

Affine2 RectTransform::LocalToScreen() const {
    Canvas* c = canvas();
    Affine2 world = transform().LocalToWorld();
    return c ? c->WorldToScreen() * world : world;
}

void RectTransform::ScreenCorners(Vec2 out[4]) const {
    Affine2 m = LocalToScreen();
    Rect r = rect();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x + r.width, r.y});
    out[2] = m.Apply({r.x + r.width, r.y + r.height});
    out[3] = m.Apply({r.x, r.y + r.height});
}

// For a turned element this box is larger than the element itself, since it encloses all four
// corners.
Rect RectTransform::ScreenRect() const {
    Vec2 c[4];
    ScreenCorners(c);
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::ScreenCenter() const {
    Rect r = rect();
    return LocalToScreen().Apply({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
}

bool RectTransform::ScreenPointToLocal(Vec2 screen, Vec2& local) const {
    Affine2 m = LocalToScreen();
    // A determinant near zero, as when one axis is scaled to 0, leaves nothing to invert; local is
    // then left untouched.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    local = m.Inverse().Apply(screen);
    return true;
}

}  // namespace engine
