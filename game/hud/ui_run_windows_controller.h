#pragma once
// Opens the level screen's windows when the session asks: the pause window when the pause control
// paused the game, the result window when the run's outcome is decided. It sits on the windows' canvas,
// which is active from the start, since the windows themselves stay asleep until they first open.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

class UIPauseWindowController;
class UIResultWindowController;

class UIRunWindowsController : public engine::Component {
    VR_COMPONENT(UIRunWindowsController)
public:
    // How long the pause window takes to scale in.
    static constexpr float kPauseWindowAnimationTime = 0.25f;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<UIPauseWindowController> _pauseWindow;
    engine::Ref<UIResultWindowController> _resultWindow;
    engine::Subscription _pauseSubscription = 0;
    engine::Subscription _resultSubscription = 0;
};
