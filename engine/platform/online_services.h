#pragma once
// Our local stand-in for a game engine vendor's online-services core (the piece other online services
// wait for). Starting it takes an environment name ("production", "staging"); it answers on its own
// worker thread after a short latency, with success or an error message. It opens no connection and
// keeps nothing: an empty environment name is the one failure it knows.
#include <atomic>
#include <memory>
#include <string>

#include "engine/platform/sdk_event.h"
#include "engine/platform/sdk_worker.h"

namespace engine {

class OnlineServices {
public:
    explicit OnlineServices(double latencySeconds = 0.05);
    ~OnlineServices();
    OnlineServices(const OnlineServices&) = delete;
    OnlineServices& operator=(const OnlineServices&) = delete;

    // Raised on the worker thread with the environment that started, or with the failure's message.
    SdkEvent<std::string> OnInitialized;
    SdkEvent<std::string> OnInitFailed;

    void InitializeAsync(const std::string& environment);
    bool IsInitialized() const { return _initialized.load(); }
    // Waits until every answer due by now has been raised (tests).
    void Flush();

private:
    double _latencySeconds;
    std::atomic<bool> _initialized{false};
    std::unique_ptr<SdkWorker> _worker;  // last: stopped first
};

}  // namespace engine
