/*
 * Sizes an element to cover its parent at Start and again in each LateUpdate, so it follows a
 * parent that changes shape.
 */
#include "game/popups/ui_cover_picture.h"

#include <cmath>

#include "engine/ui/rect_transform.h"

VR_REGISTER_COMPONENT(UICoverPicture);

engine::Vec2 UICoverPicture::CoverSize(engine::Vec2 parent, float ratio) {
    if (ratio <= 0 || parent.y <= 0) return parent;
    // At 16:9 a 2000 x 1000 parent (2 > 1.78) gives 2000 x 1125, and a 1000 x 1000 one gives about
    // 1778 x 1000.
    if (parent.x / parent.y > ratio) return {parent.x, parent.x / ratio};
    return {parent.y * ratio, parent.y};
}

void UICoverPicture::Fit() {
    auto* rect = GetComponent<engine::RectTransform>();
    engine::GameObject* parent = gameObject().parent();
    auto* parentRect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !parentRect) return;
    const engine::Vec2 want = CoverSize(parentRect->size(), aspectRatio);
    const engine::Vec2 now = rect->sizeDelta();
    // The 0.01 tolerance keeps rounding noise from setting the size every frame.
    if (std::fabs(now.x - want.x) > 0.01f || std::fabs(now.y - want.y) > 0.01f) rect->SetSizeDelta(want);
}
