/*
 * Registers the marker component that UiEventSystem looks for on root canvases.
 */
#include "engine/ui/touch_receiver.h"

namespace engine {

VR_REGISTER_COMPONENT(TouchReceiver);

}  // namespace engine
