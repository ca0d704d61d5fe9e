#pragma once
// The hand-over from other threads to the main thread: any thread queues an action with a priority;
// the main thread runs everything pending once a frame, high priority first, each priority in the
// order it was queued.
//
// Each list has its own lock; the two are never held together and no action runs under a lock, so an
// action may queue more (they run at the next drain). The empty flags let a frame with nothing pending
// skip both locks: a producer clears its flag under the list's lock after appending; the consumer sets
// it under the same lock after emptying the list, so nothing pending is missed for more than a frame.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "game/shell/event_priority.h"

namespace Tessarin::Ads {

class UpdateEventQueue {
public:
    using Action = std::function<void()>;

    // Any thread. A priority other than Low and High logs "Wrong priority!" and drops the action.
    void ExecuteInUpdate(Action action, EventPriority priority);

    // The main thread only. Runs what was pending when it was called; an action that throws is logged
    // and the rest of the batch still runs (each action once). Returns how many ran.
    int RunPending();

    bool IsIdle() const;

private:
    std::mutex _highLock;
    std::vector<Action> _adUpdateEventsQueueHighPriority;
    std::mutex _lowLock;
    std::vector<Action> _adUpdateEventsQueueLowPriority;
    std::atomic<bool> adUpdateEventsQueueHighEmpty{true};
    std::atomic<bool> adUpdateEventsQueueLowEmpty{true};
};

}  // namespace Tessarin::Ads
