/*
 * Runs one endless colour tween on the element's text from Start and cancels it when the component
 * is destroyed.
 */
#include "game/menus/ui_text_flash_tween.h"

#include "engine/core/registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

VR_REGISTER_COMPONENT(UITextFlashTween);

void UITextFlashTween::Start() {
    if (!GetComponent<engine::RectTransform>()) return;
    engine::Text* text = GetComponent<engine::Text>();
    if (!text) return;
    // The setter keeps a Ref, not the raw pointer, so a step that finds the text gone writes
    // nothing.
    engine::Ref<engine::Text> target = text;
    _tween = engine::Tween::ColorTo(this, text->color, _targetColor, 1.0f,
                                    [target](engine::Color c) {
                                        if (engine::Text* t = target.Get()) t->color = c;
                                    })
                 .SetPingPong(-1)
                 .id();
}

void UITextFlashTween::OnDestroy() {
    engine::Tween::Cancel(_tween);
}
