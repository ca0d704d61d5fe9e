#pragma once
// Sets the frame-rate target and keeps the screen awake while the game runs. Lives in the first scene.
#include "engine/core/component.h"

class StartGameController : public engine::Component {
    VR_COMPONENT(StartGameController)
public:
    int TargetFps = 60;

    void Fields(engine::FieldVisitor& v) override { v("TargetFps", TargetFps); }
    void Awake() override;
};
