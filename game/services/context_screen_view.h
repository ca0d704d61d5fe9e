#pragma once
// The screen that explains, before iOS asks, why the game would like to track; its button sends the
// request. Off iOS the request cannot be made: it says so in the log and sends nothing.
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Tessarin::iOS {

class ContextScreenView : public engine::Component {
    VR_COMPONENT(ContextScreenView)
public:
    engine::Event<> OnSentTrackingAuthorizationRequest;

    void RequestAuthorizationTracking();
};

}  // namespace Tessarin::iOS
