/*
 * Creates the online-services core on first use, hooks up its two possible answers and starts it
 * with the configured environment. Either answer travels from the core's thread through the update
 * queue to the main thread, where it becomes a log line. The handlers must be in place before
 * initialization begins, and destroying the component takes the core down with it.
 */
#include "game/services/online_services_initializer.h"

#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "game/shell/event_priority.h"
#include "game/shell/update_event_executor.h"

namespace Tessarin::Consent {

VR_REGISTER_COMPONENT(OnlineServicesInitializer);

using engine::Log;

void OnlineServicesInitializer::Fields(engine::FieldVisitor& v) {
    v("environment", environment);
}

engine::OnlineServices& OnlineServicesInitializer::Services() {
    if (!_services) _services = std::make_unique<engine::OnlineServices>();
    return *_services;
}

void OnlineServicesInitializer::Start() {
    if (!gameObject().parent()) gameObject().DontDestroyOnLoad();
    try {
        Log::Info("Initializing online services (environment: ", environment, ")");
        engine::OnlineServices& services = Services();
        // The core answers on its own thread: the handlers only hand the line to the main thread.
        auto queue = Ads::UpdateEventExecutor::Queue();
        // Dropping the handler remembered from an earlier Start keeps a repeated Start from
        // logging one answer twice.
        services.OnInitialized.Remove(_initializedHandler);
        // Captures the queue but not this, so a line still queued can be written after the
        // component is gone.
        _initializedHandler = services.OnInitialized.Add([queue](std::string env) {
            queue->ExecuteInUpdate(
                [env] { Log::Info("Online services initialized (environment: ", env, ")"); },
                Ads::EventPriority::Low);
        });
        services.OnInitFailed.Remove(_failedHandler);
        _failedHandler = services.OnInitFailed.Add([queue](std::string message) {
            queue->ExecuteInUpdate([message] { Log::Error("Online services failed to start: ", message); },
                                   Ads::EventPriority::Low);
        });
        // Comes after both subscriptions: the answer arrives from another thread and could
        // otherwise fire with nobody listening.
        services.InitializeAsync(environment);
    } catch (const std::exception& e) {
        Log::Error("Online services failed to start: ", e.what());
    }
}

void OnlineServicesInitializer::OnDestroy() {
    _services.reset();  // joins the core's thread before the handlers' owner goes
}

}  // namespace Tessarin::Consent
