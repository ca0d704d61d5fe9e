#pragma once
// An element that reports each finger going down on it and coming up again (a pedal). Several fingers
// may hold it, and several areas may be held at once; each finger gets its own down and up. A finger
// lifted anywhere still ends its press here, and hiding the area lets go of every finger on it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class PointerArea : public Component, public PointerDownHandler, public PointerUpHandler {
    VR_COMPONENT(PointerArea)
public:
    Event<const PointerEventData&> onPointerDown;
    Event<const PointerEventData&> onPointerUp;

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

    bool isPressed() const { return !_fingers.empty(); }
    int pressCount() const { return static_cast<int>(_fingers.size()); }

private:
    struct Held {
        int finger;
        Vec2 position;
    };
    std::vector<Held> _fingers;
};

}  // namespace engine
