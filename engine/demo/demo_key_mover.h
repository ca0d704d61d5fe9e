#pragma once
// Engine sample: moves its object with the arrow keys and spins it slowly, so a scripted headless run
// of the demo scene shows keys and frames at work.
#include "engine/core/component.h"

namespace engine {

class DemoKeyMover : public Component {
    VR_COMPONENT(DemoKeyMover)
public:
    float Speed = 3.0f;       // world units per second
    float SpinSpeed = 45.0f;  // degrees per second
    void Fields(FieldVisitor& v) override {
        v("Speed", Speed);
        v("SpinSpeed", SpinSpeed);
    }
    void Update() override;
};

}  // namespace engine
