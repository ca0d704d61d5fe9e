#pragma once
// The bang object of a rover: a child of the rover, inactive until the wreck. Its animation calls
// SwithRover, which throws the debris pieces out from the centre of the bang and tells the rover, which
// listens to OnRoverSwitched and finishes itself. The bang knows nothing of the rover.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace engine {
class Rigidbody2D;
}

class RoverBangController : public engine::Component {
    VR_COMPONENT(RoverBangController)
public:
    // Activates the bang object; its animation plays.
    void StartBang();
    // Replaces the intact rover by its debris (called by the bang animation).
    void SwithRover();

    // The debris is out; the intact rover has to go.
    engine::Event<> OnRoverSwitched;

    const std::vector<engine::Ref<engine::Rigidbody2D>>& RoverParts() const { return _roverParts; }

    void Fields(engine::FieldVisitor& v) override;

private:
    std::vector<engine::Ref<engine::Rigidbody2D>> _roverParts;
};
