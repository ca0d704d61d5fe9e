/*
 * Collects actions in two lists and runs them as one batch. ExecuteInUpdate appends under the
 * chosen list's lock; RunPending empties both lists in turn into a local vector and calls the
 * actions after both locks are released.
 */
#include "game/shell/update_event_queue.h"

#include <exception>

#include "engine/core/log.h"

namespace Tessarin::Ads {

void UpdateEventQueue::ExecuteInUpdate(Action action, EventPriority priority) {
    switch (priority) {
        case EventPriority::High: {
            std::lock_guard guard(_highLock);
            _adUpdateEventsQueueHighPriority.push_back(std::move(action));
            adUpdateEventsQueueHighEmpty.store(false, std::memory_order_seq_cst);
            return;
        }
        case EventPriority::Low: {
            std::lock_guard guard(_lowLock);
            _adUpdateEventsQueueLowPriority.push_back(std::move(action));
            adUpdateEventsQueueLowEmpty.store(false, std::memory_order_seq_cst);
            return;
        }
    }
    engine::Log::Error("Wrong priority!");
}

// Reads the flags one after the other without a lock, so the answer is a snapshot that a producer
// can outdate at once.
bool UpdateEventQueue::IsIdle() const {
    return adUpdateEventsQueueHighEmpty.load(std::memory_order_seq_cst) &&
           adUpdateEventsQueueLowEmpty.load(std::memory_order_seq_cst);
}

int UpdateEventQueue::RunPending() {
    if (IsIdle()) return 0;

    // Queued as low A, high B, low C, the batch becomes B, A, C.
    std::vector<Action> batch;
    {
        std::lock_guard guard(_highLock);
        batch = std::move(_adUpdateEventsQueueHighPriority);
        // A moved-from vector is valid but its contents are unspecified; clearing it makes sure
        // the list is empty before the flag says so.
        _adUpdateEventsQueueHighPriority.clear();
        adUpdateEventsQueueHighEmpty.store(true, std::memory_order_seq_cst);
    }
    {
        std::lock_guard guard(_lowLock);
        batch.reserve(batch.size() + _adUpdateEventsQueueLowPriority.size());
        for (Action& action : _adUpdateEventsQueueLowPriority) batch.push_back(std::move(action));
        _adUpdateEventsQueueLowPriority.clear();
        adUpdateEventsQueueLowEmpty.store(true, std::memory_order_seq_cst);
    }
    for (Action& action : batch) {
        // Calling an empty std::function would throw std::bad_function_call.
        if (!action) continue;
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error("A main-thread action failed: ", e.what());
        } catch (...) {
            engine::Log::Error("A main-thread action failed");
        }
    }
    return static_cast<int>(batch.size());
}

}  // namespace Tessarin::Ads
