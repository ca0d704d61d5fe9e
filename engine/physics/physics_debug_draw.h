#pragma once
// Outlines of every shape and joint of the world's physics, for looking at the simulation before (or
// beside) the real pictures. Static shapes green, dynamic ones pink (grey while asleep), kinematic
// ones blue, triggers yellow, joints cyan; circles show a spoke so turning wheels can be seen.
#include <SDL.h>

#include <functional>

#include "engine/core/math.h"

namespace engine {

class World;

// Does nothing when the world has no physics.
void DrawPhysicsDebug(World& world, SDL_Renderer* renderer, const std::function<Vec2(Vec2)>& worldToScreen);
// The same with the camera's matrix (world units, y up, to window pixels).
void DrawPhysicsDebug(World& world, SDL_Renderer* renderer, const Affine2& worldToScreen);

}  // namespace engine
