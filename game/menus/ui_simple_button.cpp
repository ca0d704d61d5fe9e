/*
 * Only registers the component; the class is complete in its header.
 */
#include "game/menus/ui_simple_button.h"

#include "engine/core/registry.h"

VR_REGISTER_COMPONENT(UISimpleButton);
