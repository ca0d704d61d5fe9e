#pragma once
// One drive pedal on the level screen; it only shows whether it is pressed, by tinting its picture.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
}

class PedalController : public engine::Component {
    VR_COMPONENT(PedalController)
public:
    // Tints the picture only when the shown state changes.
    void SetPressed(bool value);
    bool IsPressed() const { return _value; }

    void Fields(engine::FieldVisitor& v) override;

private:
    bool _value = false;
    engine::Ref<engine::Image> _image;
    engine::Color _idleColor{1, 1, 1, 1};
    engine::Color _pressedColor{0.7f, 0.7f, 0.7f, 1};
};
