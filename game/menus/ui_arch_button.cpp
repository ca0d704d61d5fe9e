/*
 * Registers a button component whose own click action is empty.
 */
#include "game/menus/ui_arch_button.h"

#include "engine/core/registry.h"

VR_REGISTER_COMPONENT(UIArchButton);
