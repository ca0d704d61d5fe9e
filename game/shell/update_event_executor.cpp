/*
 * Keeps one registered executor per world, whose Update drains its queue. The static calls go
 * through Instance, which returns the registered executor or creates an object whose Awake takes
 * the slot.
 */
#include "game/shell/update_event_executor.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace Tessarin::Ads {

VR_REGISTER_COMPONENT(UpdateEventExecutor);

namespace {

// The executor registered in a running world.
struct RegisteredExecutor : engine::WorldSystem {
    explicit RegisteredExecutor(engine::World&) {}
    engine::Ref<UpdateEventExecutor> instance;
};

}  // namespace

UpdateEventExecutor* UpdateEventExecutor::Instance() {
    auto& slot = engine::World::Current().System<RegisteredExecutor>();
    if (UpdateEventExecutor* live = slot.instance.Get()) return live;
    // Awake registers it at once.
    return engine::GameObject::Create(kObjectName)->AddComponent<UpdateEventExecutor>();
}

std::shared_ptr<UpdateEventQueue> UpdateEventExecutor::Queue() {
    return Instance()->_queue;
}

void UpdateEventExecutor::ExecuteInUpdate(UpdateEventQueue::Action action, EventPriority priority) {
    Instance()->_queue->ExecuteInUpdate(std::move(action), priority);
}

void UpdateEventExecutor::InvokeInUpdate(engine::Event<>& eventParam, EventPriority priority) {
    // The event is raised when the action runs, not now, so listeners added in between are called
    // too.
    ExecuteInUpdate([&eventParam] { eventParam.Invoke(); }, priority);
}

void UpdateEventExecutor::Awake() {
    auto& slot = gameObject().world().System<RegisteredExecutor>();
    if (slot.instance) return;  // a second copy stays idle
    slot.instance = this;
    // Marks the copy that took the slot: only that one drains its queue in Update and gives up the
    // slot in OnDestroy.
    _registered = true;
    gameObject().DontDestroyOnLoad();
}

void UpdateEventExecutor::Update() {
    if (_registered) _queue->RunPending();
}

void UpdateEventExecutor::OnDestroy() {
    if (!_registered) return;
    auto& slot = gameObject().world().System<RegisteredExecutor>();
    // Cleared only while it still points here, so another executor's registration is left alone.
    if (slot.instance.Get() == this) slot.instance = nullptr;
}

}  // namespace Tessarin::Ads
