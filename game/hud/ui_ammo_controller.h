#pragma once
// The bullets left, as a plain number.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

class RoverController;

class UIAmmoController : public engine::Component {
    VR_COMPONENT(UIAmmoController)
public:
    void SetRover(RoverController* rover);

    void Fields(engine::FieldVisitor& v) override { v("_text", _text); }

private:
    void OnAmmoChanged(std::int32_t bullets);

    engine::Ref<engine::Text> _text;
};
