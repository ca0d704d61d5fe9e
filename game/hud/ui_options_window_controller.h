#pragma once
// The settings over a paused run: the pause window's options button opens it (the same panel as the
// main menu's settings screen), its back button or Escape / the pad's B closes it again and the
// paused run's window comes back. A pedal size chosen here reaches the run's pedals when it closes.
#include "engine/core/event.h"
#include "engine/ui/button.h"
#include "game/hud/ui_gameplay_window_controller.h"

class UIOptionsWindowController : public UIGameplayWindowController {
    VR_COMPONENT(UIOptionsWindowController)
public:
    engine::Event<> OnClosed;

    void Close();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    engine::Ref<engine::Button> _closeButton;
};
