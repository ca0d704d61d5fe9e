#pragma once
// The level screen's pause control: a tap pauses the run and opens the pause window.
#include "engine/core/component.h"
#include "engine/core/ref.h"

class GameplayController;

class UIPauseButton : public engine::Component {
    VR_COMPONENT(UIPauseButton)
public:
    void Fields(engine::FieldVisitor& v) override { v("_gameplayController", _gameplayController); }
    void Awake() override;

private:
    engine::Ref<GameplayController> _gameplayController;
};
