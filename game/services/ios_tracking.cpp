/*
 * Destroys the whole game object in Awake, including any other components placed on it.
 */
#include "game/services/ios_tracking.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"

namespace Tessarin::iOS {

VR_REGISTER_COMPONENT(iOSTracking);

void iOSTracking::Awake() {
    engine::GameObject::Destroy(&gameObject());
}

}  // namespace Tessarin::iOS
