#include "engine/ui/horizontal_layout_group.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace engine {

VR_REGISTER_COMPONENT(HorizontalLayoutGroup);

namespace {

template <class F>
void ForEachLaidOutChild(const GameObject& o, F&& f) {
    for (GameObject* child : o.children()) {
        if (!child->activeSelf() || child->IsPendingDestroy()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) f(*rt);
    }
}

}  // namespace

void HorizontalLayoutGroup::Fields(FieldVisitor& v) {
    v("padding", padding);
    v("spacing", spacing);
    v("childAlignment", childAlignment);
    v("childControlWidth", childControlWidth);
    v("childControlHeight", childControlHeight);
    v("childForceExpandWidth", childForceExpandWidth);
    v("childForceExpandHeight", childForceExpandHeight);
}

void HorizontalLayoutGroup::Awake() {
    RequireRectTransform(gameObject());
}

float HorizontalLayoutGroup::PreferredWidth() const {
    float total = padding.left + padding.right;
    int count = 0;
    ForEachLaidOutChild(gameObject(), [&](RectTransform& rt) {
        total += rt.size().x;
        ++count;
    });
    if (count > 1) total += spacing * float(count - 1);
    return total;
}

float HorizontalLayoutGroup::PreferredHeight() const {
    float tallest = 0;
    ForEachLaidOutChild(gameObject(), [&](RectTransform& rt) { tallest = std::max(tallest, rt.size().y); });
    return padding.top + padding.bottom + tallest;
}

void HorizontalLayoutGroup::Arrange(Vec2 size) {
    int count = 0;
    float childrenWidth = 0;
    ForEachLaidOutChild(gameObject(), [&](RectTransform& rt) {
        ++count;
        childrenWidth += rt.size().x;
    });
    if (count == 0) return;
    const float innerW = size.x - padding.left - padding.right;
    const float innerH = size.y - padding.top - padding.bottom;
    const bool shareWidth = childControlWidth && childForceExpandWidth;
    const float sharedWidth = std::max(0.0f, (innerW - spacing * float(count - 1)) / float(count));
    const float used = shareWidth ? innerW : childrenWidth + spacing * float(count - 1);
    float x = padding.left + std::max(0.0f, innerW - used) * AnchorX(childAlignment);
    ForEachLaidOutChild(gameObject(), [&](RectTransform& rt) {
        Vec2 own = rt.size();
        float w = shareWidth ? sharedWidth : own.x;
        float h = childControlHeight && childForceExpandHeight ? innerH : own.y;
        float top = padding.top + std::max(0.0f, innerH - h) * AnchorFromTop(childAlignment);
        // Pinned to the group's top left corner, like every laid-out child.
        Vec2 p = rt.pivot();
        rt.SetLayoutValues({0, 1}, {0, 1}, {w, h}, {x + p.x * w, -(top + (1.0f - p.y) * h)});
        x += w + spacing;
    });
}

}  // namespace engine
