#pragma once
// A weak reference to one object of type T that the current world holds, for the few well-known
// objects found through their class (the level's camera, the running rover, a manager's instance):
//
//     static constexpr engine::WorldRef<CameraController> MainCamera{};
//     MainCamera = this;               // in the camera's Awake
//     if (auto* camera = MainCamera.Get()) ...
//
// The WorldRef itself holds nothing; the reference lives in the current world, so it reads null once
// its object is destroyed and starts empty in every new world. Without a current world it reads null.
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace engine {

template <class T>
class WorldRef {
public:
    T* Get() const {
        if (!World::HasCurrent()) return nullptr;
        const Slot* slot = World::Current().FindSystem<Slot>();
        return slot ? slot->ref.Get() : nullptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    const WorldRef& operator=(T* target) const {
        World::Current().System<Slot>().ref = target;
        return *this;
    }

private:
    struct Slot : WorldSystem {
        explicit Slot(World& /*world*/) {}
        Ref<T> ref;
    };
};

}  // namespace engine
