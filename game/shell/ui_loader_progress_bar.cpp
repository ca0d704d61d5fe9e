/*
 * Copies the scene loader's progress into the image's fill amount every frame.
 */
#include "game/shell/ui_loader_progress_bar.h"

#include "game/shell/scene_loader.h"

VR_REGISTER_COMPONENT(UILoaderProgressBar);

void UILoaderProgressBar::Update() {
    if (engine::Image* fill = _fill.Get()) fill->fillAmount = SceneLoader::Instance()->Progress();
}
