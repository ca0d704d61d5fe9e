/*
 * Makes sure the clipping element has a RectTransform once it awakes.
 */
#include "engine/ui/rect_mask_2d.h"

#include "engine/ui/rect_transform.h"

namespace engine {

VR_REGISTER_COMPONENT(RectMask2D);

void RectMask2D::Awake() {
    RequireRectTransform(gameObject());
}

}  // namespace engine
