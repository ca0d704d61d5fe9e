/*
 * Has the object's transform tracked for pose interpolation while the component is live, and
 * untracked once it stops being live.
 */
#include "engine/core/interpolated_transform.h"

#include "engine/core/pose_interpolation.h"

namespace engine {

VR_REGISTER_COMPONENT(InterpolatedTransform);

void InterpolatedTransform::OnEnable() {
    PoseInterpolation::Of(gameObject().world()).Track(transform());
}
void InterpolatedTransform::OnDisable() {
    PoseInterpolation::Of(gameObject().world()).Untrack(transform());
}

}  // namespace engine
