/*
 * Answers a start request from the worker thread: after the latency, the posted task raises either
 * the failure event or, once the flag is set, the success event.
 */
#include "engine/platform/online_services.h"

namespace engine {

OnlineServices::OnlineServices(double latencySeconds)
    : _latencySeconds(latencySeconds), _worker(std::make_unique<SdkWorker>()) {}

OnlineServices::~OnlineServices() {
    // Joins the worker thread while the events and the flag its tasks use still exist.
    _worker.reset();
}

void OnlineServices::InitializeAsync(const std::string& environment) {
    _worker->Post(
        [this, environment] {
            if (environment.empty()) {
                OnInitFailed.Raise("no environment name");
                return;
            }
            // Set before the event, so a listener that asks IsInitialized() already gets true.
            _initialized = true;
            OnInitialized.Raise(environment);
        },
        _latencySeconds);
}

void OnlineServices::Flush() {
    _worker->Flush();
}

}  // namespace engine
