/*
 * Starts an endless back-and-forth colour tween on the element's graphic and cancels it on
 * destruction; nothing starts without both a RectTransform and a Graphic.
 */
#include "game/menus/ui_flash_tween.h"

#include "engine/core/registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

VR_REGISTER_COMPONENT(UIFlashTween);

void UIFlashTween::Start() {
    if (!GetComponent<engine::RectTransform>()) return;
    engine::Graphic* graphic = GetComponent<engine::Graphic>();
    if (!graphic) return;
    // The callback checks this reference on each step instead of keeping a raw pointer that could
    // outlive the graphic.
    engine::Ref<engine::Graphic> target = graphic;
    _tween = engine::Tween::ColorTo(this, graphic->color, {0.75f, 0.75f, 0.75f, 1}, 1.0f,
                                    [target](engine::Color c) {
                                        if (engine::Graphic* g = target.Get()) g->color = c;
                                    })
                 .SetPingPong(-1)
                 .id();
}

void UIFlashTween::OnDestroy() {
    engine::Tween::Cancel(_tween);
}
