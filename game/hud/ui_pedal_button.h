#pragma once
// Presses one drive pedal of the input controller while a finger holds the pointer area on this
// object, and lets it go when the last finger lifts.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class InputController;

class UIPedalButton : public engine::Component {
    VR_COMPONENT(UIPedalButton)
public:
    enum class Pedal : std::int32_t { Gas = 0, Break = 1, Turbo = 2, Back = 3, Forward = 4 };

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    void Press(bool state);

    engine::Ref<InputController> _inputController;
    Pedal _pedal = Pedal::Gas;
};
