#include "engine/ui/ui_query.h"

namespace engine {
std::optional<Vec2> ElementScreenCenter(const GameObject&) { return std::nullopt; }
}  // namespace engine
