#pragma once
// The main thread's end of the hand-over queue: one persistent object "EventUpdateExecutor" per running
// game that drains the queue every frame (see update_event_queue.h for the order and the locking).
//
// Other threads cannot look the executor up (scene objects are made and found on the main thread
// only), so whoever hands work over from a thread takes the queue with Queue() on the main thread first
// and keeps it; the queue outlives the executor, so a late callback after the game has ended is
// harmless (it is never run).
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/shell/update_event_queue.h"

namespace Tessarin::Ads {

class UpdateEventExecutor : public engine::Component {
    VR_COMPONENT(UpdateEventExecutor)
public:
    static constexpr const char* kObjectName = "EventUpdateExecutor";

    // Main thread: queue `action` for the next frame (the executor is made on first use).
    static void ExecuteInUpdate(UpdateEventQueue::Action action, EventPriority priority);
    // Main thread: queue raising `eventParam` (all its listeners) at the next frame. The event must
    // outlive the queued call.
    static void InvokeInUpdate(engine::Event<>& eventParam, EventPriority priority);
    // Main thread: the queue of the registered executor (made on first use), for other threads to feed.
    static std::shared_ptr<UpdateEventQueue> Queue();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static UpdateEventExecutor* Instance();
    bool _registered = false;
    std::shared_ptr<UpdateEventQueue> _queue = std::make_shared<UpdateEventQueue>();
};

}  // namespace Tessarin::Ads
