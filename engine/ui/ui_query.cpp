#include "engine/ui/ui_query.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

std::optional<Vec2> ElementScreenCenter(const GameObject& object) {
    if (!object.activeInHierarchy() || object.IsPendingDestroy()) return std::nullopt;
    auto* rt = object.GetComponent<RectTransform>();
    if (!rt) return std::nullopt;
    Canvas* canvas = rt->canvas();
    if (!canvas || !canvas->isActiveAndEnabled()) return std::nullopt;
    // Scripts run before the frame's own layout: bring the rectangles up to date first.
    canvas->Layout();
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    return rt->ScreenCenter();
}

}  // namespace engine
