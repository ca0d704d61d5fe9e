#pragma once
// The live drawables, cameras and canvases of a world. Components enter when they become active and
// leave when they stop, so drawing walks only what can be seen and never searches the object tree.
#include <cstdint>
#include <vector>

#include "engine/core/world.h"

namespace engine {

class SpriteRenderer;
class MeshRenderer;
class Camera;
class Canvas;

// Bookkeeping a registered component carries: its place in the list and its age, the tie-breaker that
// keeps equal-order drawables in creation order.
struct RegistryEntry {
    int registryIndex = -1;
    std::uint64_t registrySerial = 0;
};

template <class T>
class LiveList {
public:
    void Add(T* item) {
        RegistryEntry& e = *item;
        if (e.registryIndex >= 0) return;
        if (e.registrySerial == 0) e.registrySerial = ++Serial();
        e.registryIndex = static_cast<int>(_items.size());
        _items.push_back(item);
    }
    void Remove(T* item) {
        RegistryEntry& e = *item;
        if (e.registryIndex < 0) return;
        T* last = _items.back();
        _items[static_cast<size_t>(e.registryIndex)] = last;
        static_cast<RegistryEntry&>(*last).registryIndex = e.registryIndex;
        _items.pop_back();
        e.registryIndex = -1;
    }
    const std::vector<T*>& items() const { return _items; }

private:
    static std::uint64_t& Serial() {
        static std::uint64_t serial = 0;
        return serial;
    }
    std::vector<T*> _items;
};

class RenderRegistry : public WorldSystem {
public:
    explicit RenderRegistry(World&) {}
    static RenderRegistry& Of(World& world) { return world.System<RenderRegistry>(); }

    LiveList<SpriteRenderer> sprites;
    LiveList<MeshRenderer> meshes;
    LiveList<Camera> cameras;
    LiveList<Canvas> canvases;
};

}  // namespace engine
