/*
 * Deactivates the whole game object on waking, not just this component.
 */
#include "game/hud/ui_level_force_complete_button.h"

VR_REGISTER_COMPONENT(UILevelForceCompleteButton);

void UILevelForceCompleteButton::Awake() {
    gameObject().SetActive(false);
}
