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

// `cameraX`: where the camera stands for the layers' places now. `background`: the object that keeps
// the camera's height (the layers' parent); `layers` and
// `multipliers` as BgController has them (a layer without a multiplier counts as drifting). Layers
// whose pictures are turned or mirrored keep them whole.
void ShowOnlyWhatTheCameraSees(const engine::Camera& camera, float cameraX,
                               const engine::Transform& background,
                               const std::vector<engine::Ref<engine::GameObject>>& layers,
                               const std::vector<float>& multipliers);

// Once the layers in front have drawn (their rasters tell how far up they are covered from side to
// side), the rows of a layer that one of them always hides are not kept either: a sky's lower part
// lies behind the far hills' ground. Only a layer that fills the window across and would take the
// camera more than a few windows' worth of driving back to run out counts (layers wrap forward
// only). Adds the layers it counted on to `covering` and returns true; false (and changes nothing)
// while some layer in front has not drawn yet.
// `cameraX`: where the camera goes this frame (the layers have been moved for it).
bool HideWhatTheLayersInFrontCover(const engine::Camera& camera, float cameraX,
                                   const engine::Transform& background,
                                   const std::vector<engine::Ref<engine::GameObject>>& layers,
                                   const std::vector<float>& multipliers, std::vector<size_t>& covering);
// Whether each of the `covering` layers still fills the window across.
bool StillFillTheWindow(const engine::Camera& camera, float cameraX,
                        const std::vector<engine::Ref<engine::GameObject>>& layers,
                        const std::vector<size_t>& covering);
