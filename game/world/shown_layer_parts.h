#pragma once
// The parts of a set of parallax layers that can ever be on screen. Every layer rides up and down with
// the camera (the background keeps the camera's height), so only the rows of its pictures in the
// window's height ever show; a layer that does not drift (multiplier 0, the sky) keeps its place
// across the window too, so only the window's share of it shows. Each layer's sprites are told that
// part (SpriteRenderer::shownPart), and the picture cache keeps nothing else of them: at 1280x720 a
// sky picture is 1584x792 pixels, of which 1280x720 show.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// `background`: the object that keeps the camera's height (the layers' parent); `layers` and
// `multipliers` as BgController has them (a layer without a multiplier counts as drifting). Layers
// whose pictures are turned or mirrored keep them whole.
void ShowOnlyWhatTheCameraSees(const engine::Camera& camera, const engine::Transform& background,
                               const std::vector<engine::Ref<engine::GameObject>>& layers,
                               const std::vector<float>& multipliers);
