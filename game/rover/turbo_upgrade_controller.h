#pragma once
// A turbo step: a push along the chassis with its own energy store, and the exhaust animation. The
// first step of every rover is the one without a turbo (Disabled, no capacity).
#include "engine/core/ref.h"
#include "game/rover/base_upgrade_controller.h"

namespace engine {
class Animator;
}

class TurboUpgradeController : public BaseUpgradeController {
    VR_COMPONENT(TurboUpgradeController)
public:
    static constexpr const char* kIsTurboParameter = "IsTurbo";

    bool Disabled = false;  // never driven: no force, no exhaust
    float Force = 0;
    float Capacity = 0;     // turbo units
    float Consumption = 1;  // turbo units per second

    // Shows or hides the exhaust; only a change reaches the animator.
    void SetEmission(bool value);
    void Stop() { SetEmission(false); }
    bool IsEmitting() const { return _state; }

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::Animator> _animator;
    bool _state = false;
};
