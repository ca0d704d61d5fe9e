#pragma once
// The components each frame phase walks. For FixedUpdate, Update and LateUpdate the world keeps the
// live, started components whose class overrides that callback, in the order a walk over every object
// would meet them (objects in the order they entered the world, then each object's components in the
// order they were added), so a frame costs what the components that do something per frame cost, not
// what the whole world holds.
//
// A component joins when it becomes live after its Start (or at its Start), and leaves when it stops
// being live (disabled, its object deactivated, destroyed). Joining and leaving during a walk keep the
// walk exact: the walk goes by index and moves its place with the list, so a component that joins
// ahead of the place is called in this walk and one that joins behind it is not, just as a walk over
// every object would do; one that leaves is never called again. A phase is never walked inside itself.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

enum class FramePhase { FixedUpdate = 0, Update = 1, LateUpdate = 2 };
inline constexpr int kFramePhaseCount = 3;
inline constexpr unsigned FramePhaseBit(FramePhase phase) {
    return 1u << static_cast<unsigned>(phase);
}
inline constexpr unsigned kEveryFramePhase = (1u << kFramePhaseCount) - 1;

class FrameList {
public:
    // Keeps the list ordered; a component already in it is not added twice (the caller tracks that).
    void Insert(Component& component);
    void Remove(Component& component);
    std::size_t size() const { return _items.size(); }
    const std::vector<Component*>& items() const { return _items; }

    // Calls `call(component)` for each component in order, including those that join ahead of the
    // walk's place while it runs.
    template <class F>
    void Walk(F&& call) {
        _walking = true;
        for (_cursor = 0; _cursor < static_cast<std::ptrdiff_t>(_items.size()); ++_cursor) {
            call(*_items[static_cast<std::size_t>(_cursor)]);
        }
        _walking = false;
    }

private:
    std::vector<Component*> _items;
    std::ptrdiff_t _cursor = 0;
    bool _walking = false;
};

}  // namespace engine
