#pragma once
// Where an interface element is on screen, for scripted clicks.
#include <optional>

#include "engine/core/math.h"

namespace engine {
class GameObject;
// The centre of the element in window pixels, or nothing if the object is not a visible interface element.
std::optional<Vec2> ElementScreenCenter(const GameObject& object);
}  // namespace engine
