#pragma once
// Routes fingers to interface elements, once a frame before the components' updates. A finger that
// goes down is given to the topmost raycast-target element under it, on the canvases whose touch
// receiver is on (higher sortingOrder first, later siblings over earlier ones). Each finger is
// followed on its own, so several elements can be held at once. A finger that moves more than
// dragThreshold pixels on something draggable (a scroll view, a slider) starts a drag; the element
// that took the press then gets its pointer-up and no click.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Canvas;

class UiEventSystem : public WorldSystem {
public:
    explicit UiEventSystem(World& world) : _world(world) {}
    void BeginFrame() override;

    static float dragThreshold;  // pixels

    // The topmost raycast-target element under a window pixel, or null.
    GameObject* Raycast(Vec2 pixels);
    // Fingers currently followed (pressed on the interface or not).
    size_t TrackedPointers() const { return _pointers.size(); }

private:
    struct Pointer {
        int id = 0;
        Vec2 position, pressPosition;
        Ref<GameObject> press, drag, lastHit;
        bool dragging = false;
        bool eligibleForClick = false;
        bool seen = false;
    };
    void Press(Pointer& p, Vec2 at);
    void Move(Pointer& p, Vec2 at);
    void Release(Pointer& p, Vec2 at, bool canceled);
    PointerEventData Data(const Pointer& p, Vec2 delta) const;
    World& _world;
    std::vector<Pointer> _pointers;
    std::vector<Canvas*> _canvases;
    std::vector<Touch> _touches;  // reused from frame to frame
    std::vector<int> _finished;
};

}  // namespace engine
