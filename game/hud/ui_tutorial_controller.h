#pragma once
// The tutorial over a level's HUD: the control steps, once in the player's whole game, then the turbo
// step, once, the first time the player drives a rover that owns a turbo. The player taps through the
// steps; while one shows, the HUD takes no touches. When done, the overlay gives the HUD its touches
// back and removes itself. "TutorialFirstStart" and "TutorialTurboStep" in the progress record say
// what has been seen; each is set when its step starts. A run that ends while a step shows (the player
// drove on with the keys) takes the overlay away, so the result window stands alone. Enter or a pad's A
// goes on as a tap does, since the arrow keys drive the rover meanwhile.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/touch_receiver.h"

class UITutorialController : public engine::Component {
    VR_COMPONENT(UITutorialController)
public:
    static constexpr const char* kFirstStartKey = "TutorialFirstStart";
    static constexpr const char* kTurboStepKey = "TutorialTurboStep";

    // The tap target calls it: the next main step, then the turbo step (or the end), then the end.
    void NextStep();
    void Hide();

    int CurrentStepIndex() const { return _currentStepIndex; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowTurbo();
    void ActivateStep(int stepIndex);
    void SetHudTouches(bool on);

    engine::Ref<engine::TouchReceiver> _hudRaycaster;
    // When the overlay comes from a template, the HUD is found by this root object's name.
    std::string _hudName = "HUD";
    float _aspectBorder = 1.5f;
    engine::Ref<engine::GameObject> _wide;
    engine::Ref<engine::GameObject> _narrow;
    int _currentStepIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> _steps;
    engine::Ref<engine::GameObject> _turboStep;
    engine::Ref<engine::Button> _tapTarget;
    engine::Subscription _stateSubscription = 0;
};
