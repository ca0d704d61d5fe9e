/*
 * Gives graphics their element's RectTransform, looked up afresh on every call through
 * RequireRectTransform.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/rect_transform.h"

namespace engine {

void Graphic::Awake() {
    RequireRectTransform(gameObject());
}

RectTransform& Graphic::rectTransform() const {
    return RequireRectTransform(gameObject());
}

}  // namespace engine
