/*
 * Lays out an element's children in a row and reports the size that row wants. Setters, enabling
 * and disabling only mark the layout dirty; positions change when Arrange runs. The preferred
 * sizes and Arrange walk the children through the same filter, so they agree on which ones take up
 * room and spacing.
 */
#include "engine/ui/horizontal_layout_group.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace engine {

VR_REGISTER_COMPONENT(HorizontalLayoutGroup);

namespace {

// Inactive children, those waiting to be destroyed and those without a RectTransform are passed
// over, so they leave no gap in the row.
template <class F>
void ForEachLaidOutChild(const GameObject& o, F&& f) {
    for (GameObject* child : o.children()) {
        if (!child->activeSelf() || child->IsPendingDestroy()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) f(*rt);
    }
}

}  // namespace

void HorizontalLayoutGroup::Fields(FieldVisitor& v) {
    v("padding", _padding);
    v("spacing", _spacing);
    v("childAlignment", _childAlignment);
    v("childControlWidth", _childControlWidth);
    v("childControlHeight", _childControlHeight);
    v("childForceExpandWidth", _childForceExpandWidth);
    v("childForceExpandHeight", _childForceExpandHeight);
}

void HorizontalLayoutGroup::Awake() {
    RequireRectTransform(gameObject());
}

void HorizontalLayoutGroup::OnEnable() {
    if (auto* rt = GetComponent<RectTransform>()) rt->MarkLayoutDirty();
}

void HorizontalLayoutGroup::OnDisable() {
    if (auto* rt = GetComponent<RectTransform>()) rt->MarkLayoutDirty();
}

// Setting an equal value returns early, so repeating a setter call does not ask for a new layout.
template <class T>
void HorizontalLayoutGroup::Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    if (auto* rt = GetComponent<RectTransform>()) rt->MarkLayoutDirty();
}

void HorizontalLayoutGroup::SetPadding(const RectOffset& padding) {
    Change(_padding, padding);
}
void HorizontalLayoutGroup::SetSpacing(float spacing) {
    Change(_spacing, spacing);
}
void HorizontalLayoutGroup::SetChildAlignment(TextAnchor alignment) {
    Change(_childAlignment, alignment);
}
void HorizontalLayoutGroup::SetChildControlWidth(bool control) {
    Change(_childControlWidth, control);
}
void HorizontalLayoutGroup::SetChildControlHeight(bool control) {
    Change(_childControlHeight, control);
}
void HorizontalLayoutGroup::SetChildForceExpandWidth(bool expand) {
    Change(_childForceExpandWidth, expand);
}
void HorizontalLayoutGroup::SetChildForceExpandHeight(bool expand) {
    Change(_childForceExpandHeight, expand);
}

// Sums the children's current widths whatever the control flags say. Three children of 50 with
// spacing 5 and padding 10 on both sides give 20 + 150 + 10 = 180; with no children the padding
// alone remains.
float HorizontalLayoutGroup::PreferredWidth() const {
    float total = _padding.left + _padding.right;
    int count = 0;
    ForEachLaidOutChild(gameObject(), [&](RectTransform& rt) {
        total += rt.size().x;
        ++count;
    });
    if (count > 1) total += _spacing * float(count - 1);
    return total;
}

float HorizontalLayoutGroup::PreferredHeight() const {
    float tallest = 0;
    ForEachLaidOutChild(gameObject(), [&](RectTransform& rt) { tallest = std::max(tallest, rt.size().y); });
    return _padding.top + _padding.bottom + tallest;
}

void HorizontalLayoutGroup::Arrange(Vec2 size) {
    int count = 0;
    float childrenWidth = 0;
    ForEachLaidOutChild(gameObject(), [&](RectTransform& rt) {
        ++count;
        childrenWidth += rt.size().x;
    });
    if (count == 0) return;
    const float innerW = size.x - _padding.left - _padding.right;
    const float innerH = size.y - _padding.top - _padding.bottom;
    const bool shareWidth = _childControlWidth && _childForceExpandWidth;
    // For width 320, padding 10 on both sides, spacing 15 and three children: (300 - 30) / 3 = 90
    // each, starting at x 10, 115 and 220. Spacing wider than the row gives 0, not a negative
    // width.
    const float sharedWidth = std::max(0.0f, (innerW - _spacing * float(count - 1)) / float(count));
    const float used = shareWidth ? innerW : childrenWidth + _spacing * float(count - 1);
    // A row wider than the inside has no spare room to align, so it starts at the left padding and
    // runs over on the right.
    float x = _padding.left + std::max(0.0f, innerW - used) * AnchorX(_childAlignment);
    ForEachLaidOutChild(gameObject(), [&](RectTransform& rt) {
        Vec2 own = rt.size();
        float w = shareWidth ? sharedWidth : own.x;
        float h = _childControlHeight && _childForceExpandHeight ? innerH : own.y;
        float top = _padding.top + std::max(0.0f, innerH - h) * AnchorFromTop(_childAlignment);
        // Pinned to the group's top left corner, like every laid-out child.
        Vec2 p = rt.pivot();
        // Positions are those of the pivot, with y negative downwards: top 10, h 40 and p.y 0.5
        // give -(10 + 20) = -30.
        rt.SetLayoutValues({0, 1}, {0, 1}, {w, h}, {x + p.x * w, -(top + (1.0f - p.y) * h)});
        x += w + _spacing;
    });
}

}  // namespace engine
