#include "engine/core/frame_lists.h"

#include <algorithm>

#include "engine/core/component.h"

namespace engine {
namespace {

// The order of a walk over every object: objects as they entered the world, then their components as
// they were added.
struct WalkOrder {
    bool operator()(const Component* a, const Component* b) const {
        const std::uint64_t objectA = a->gameObject().worldOrder(), objectB = b->gameObject().worldOrder();
        if (objectA != objectB) return objectA < objectB;
        return a->attachOrder() < b->attachOrder();
    }
};

}  // namespace

void FrameList::Insert(Component& component) {
    auto at = std::upper_bound(_items.begin(), _items.end(), &component, WalkOrder{});
    const std::ptrdiff_t index = at - _items.begin();
    _items.insert(at, &component);
    // Joined behind the walk's place (or at it): the component the walk is on moved up by one.
    if (_walking && index <= _cursor) ++_cursor;
}

void FrameList::Remove(Component& component) {
    auto at = std::lower_bound(_items.begin(), _items.end(), &component, WalkOrder{});
    if (at == _items.end() || *at != &component) at = std::find(_items.begin(), _items.end(), &component);
    if (at == _items.end()) return;
    const std::ptrdiff_t index = at - _items.begin();
    _items.erase(at);
    // Left behind the walk's place or at it: the next one to call moved down by one.
    if (_walking && index <= _cursor) --_cursor;
}

}  // namespace engine
