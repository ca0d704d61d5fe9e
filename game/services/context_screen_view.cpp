/*
 * Answers a tracking request with a warning alone; this method does not raise
 * OnSentTrackingAuthorizationRequest, so nobody should wait for it.
 */
#include "game/services/context_screen_view.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace Tessarin::iOS {

VR_REGISTER_COMPONENT(ContextScreenView);

void ContextScreenView::RequestAuthorizationTracking() {
    engine::Log::Warning("The tracking dialog cannot be requested: the platform is not iOS");
}

}  // namespace Tessarin::iOS
