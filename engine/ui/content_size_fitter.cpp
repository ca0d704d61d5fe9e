/*
 * Sizes an element to what its HorizontalLayoutGroup prefers, each axis under its own fit mode.
 * Enabling, disabling or changing a mode only marks the layout dirty through the RectTransform;
 * the size itself changes when Fit runs.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

VR_REGISTER_COMPONENT(ContentSizeFitter);

void ContentSizeFitter::Awake() {
    RequireRectTransform(gameObject());
}

void ContentSizeFitter::OnEnable() {
    MarkLayoutDirty();
}

void ContentSizeFitter::OnDisable() {
    MarkLayoutDirty();
}

void ContentSizeFitter::MarkLayoutDirty() {
    if (auto* rt = GetComponent<RectTransform>()) rt->MarkLayoutDirty();
}

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (mode == _horizontalFit) return;
    _horizontalFit = mode;
    MarkLayoutDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (mode == _verticalFit) return;
    _verticalFit = mode;
    MarkLayoutDirty();
}

// Without both a group and a RectTransform nothing happens, and an Unconstrained axis keeps its
// size. The exact comparison skips setting a width or height that already matches.
void ContentSizeFitter::Fit() {
    auto* group = gameObject().GetComponent<HorizontalLayoutGroup>();
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!group || !rt) return;
    if (_horizontalFit == FitMode::PreferredSize) {
        float w = group->PreferredWidth();
        if (rt->size().x != w) rt->SetSizeWithCurrentAnchors(0, w);
    }
    if (_verticalFit == FitMode::PreferredSize) {
        float h = group->PreferredHeight();
        if (rt->size().y != h) rt->SetSizeWithCurrentAnchors(1, h);
    }
}

}  // namespace engine
