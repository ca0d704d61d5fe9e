#pragma once
// Starts the online-services core of the engine's vendor on the first frame of the first scene, with
// the environment name the designer gives ("production" by default). Nothing waits for it: the core
// answers on its own thread, and the answer only writes a log line (on the main thread). Kept across
// scene changes, as the core lives as long as the app.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/platform/online_services.h"
#include "engine/platform/sdk_event.h"

namespace Tessarin::Consent {

class OnlineServicesInitializer : public engine::Component {
    VR_COMPONENT(OnlineServicesInitializer)
public:
    std::string environment = "production";

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    // The core (tests wait for its answer).
    engine::OnlineServices& Services();

private:
    std::unique_ptr<engine::OnlineServices> _services;
    engine::SdkEvent<std::string>::HandlerId _initializedHandler = 0, _failedHandler = 0;
};

}  // namespace Tessarin::Consent
