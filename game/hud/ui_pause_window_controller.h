#pragma once
// The pause window: continue, restart, leave for the hangar, the settings (the options window over the
// paused run; the pause window comes back when it closes), and the hidden force-complete button. The
// buttons are wired to the handlers when the window wakes.
#include "engine/core/event.h"
#include "engine/ui/button.h"
#include "game/hud/ui_gameplay_window_controller.h"
#include "game/hud/ui_options_window_controller.h"

class UIPauseWindowController : public UIGameplayWindowController {
    VR_COMPONENT(UIPauseWindowController)
public:
    void Continue();
    void Restart();
    void Exit();
    void ForceComplete();
    void OpenOptions();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    engine::Ref<engine::Button> _continueButton;
    engine::Ref<engine::Button> _restartButton;
    engine::Ref<engine::Button> _exitButton;
    engine::Ref<engine::Button> _forceCompleteButton;
    engine::Ref<engine::Button> _optionsButton;
    engine::Ref<UIOptionsWindowController> _optionsWindow;
};
