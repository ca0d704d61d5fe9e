/*
 * Forwards static calls to the PhysicsWorld of whichever world is current at the time of the call,
 * so nothing is cached between worlds.
 */
#include "engine/physics/physics.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

PhysicsWorld& Physics::world() {
    return World::Current().System<PhysicsWorld>();
}
Vec2 Physics::gravity() {
    return world().gravity();
}
void Physics::SetGravity(Vec2 gravity) {
    world().SetGravity(gravity);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // PhysicsWorld speaks of pairs that collide, this class of pairs ignored, so the flag is
    // flipped here and in IgnoreLayerCollision.
    return !world().LayersCollide(layerA, layerB);
}
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    world().SetLayersCollide(layerA, layerB, !ignore);
}
int Physics::NameToLayer(std::string_view name) {
    return world().collisionMatrix().LayerFromName(name);
}

}  // namespace engine
