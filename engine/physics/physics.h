#pragma once
// Physics settings of the current world, for game code that does not hold the world.
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class PhysicsWorld;

class Physics {
public:
    static PhysicsWorld& world();  // the current world's physics, made on first use
    static Vec2 gravity();
    static void SetGravity(Vec2 gravity);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    // The number of a layer named in the collision matrix asset, or -1.
    static int NameToLayer(std::string_view name);
};

}  // namespace engine
