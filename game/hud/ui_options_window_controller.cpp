#include "game/hud/ui_options_window_controller.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/rover/input_controller.h"

VR_REGISTER_COMPONENT(UIOptionsWindowController);

void UIOptionsWindowController::Fields(engine::FieldVisitor& v) {
    UIGameplayWindowController::Fields(v);
    v("_closeButton", _closeButton);
}

void UIOptionsWindowController::Awake() {
    // The window and its button die together, so the subscription is never dropped.
    if (auto* b = _closeButton.Get()) b->onClick.Subscribe([this] { Close(); });
}

void UIOptionsWindowController::Close() {
    // Pressed while the window still opens, the hide would be dropped: the press is ignored instead.
    if (Locked) return;
    Hide();
    if (auto* input = gameObject().world().FindObjectOfType<InputController>()) input->ApplyPedalSize();
    OnClosed.Invoke();
}
