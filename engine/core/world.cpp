/*
 * Owns the objects, clock and systems of a world and runs its frame. Update sets the clock, runs
 * queued Starts, takes the fixed steps and then goes through Update, routines, tweens and
 * LateUpdate; EndFrame follows with destruction and scene operations. Destroying has two halves:
 * Destroy marks and queues, and FlushDestroyed later runs the callbacks and frees the memory.
 * Update and EndFrame make this world current while they run, so the statics answer for it.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <atomic>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"

namespace engine {
namespace {
World* g_current = nullptr;
}

World::World()
    : _routines(std::make_unique<RoutineScheduler>(_time)),
      _tweens(std::make_unique<TweenManager>(_time)),
      _scenes(std::make_unique<SceneManager>(*this)) {
    // The new world becomes current at once and remembers the one before, which its destructor
    // puts back.
    _previous = g_current;
    g_current = this;
}

World::~World() {
    // Everything still alive gets its OnDisable/OnDestroy, as when a scene is unloaded.
    World* before = g_current;
    // OnDisable and OnDestroy may use the statics, so this world must be the current one for them.
    g_current = this;
    for (auto& o : _objects) {
        // Only roots are queued, as DestroyNow takes the children along; marked roots are in the
        // queue already.
        if (o && !o->parent() && !o->_pendingDestroy)
            o->_pendingDestroy = true, _destroyObjects.push_back(o.get());
    }
    FlushDestroyed();
    // Systems and routines go after the flush, because the destruction callbacks may still use
    // them.
    _systems.clear();
    _systemSlots.clear();
    _routines.reset();
    g_current = before == this ? _previous : before;
}

// The counter is shared by all worlds, so a system class has the same index in each. Relaxed order
// is enough, as only uniqueness matters.
std::size_t World::NewSystemSlot() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

World& World::Current() {
    return *g_current;
}
bool World::HasCurrent() {
    return g_current != nullptr;
}
void World::MakeCurrent() {
    g_current = this;
}

GameObject* World::CreateObject(std::string name, Scene* scene) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    raw->_scene = scene ? scene : _scenes->ActiveScene();
    raw->_inWorld = true;
    // Owned and marked before RefreshActive, so code that activation sets off finds the object in
    // the world.
    TakeObject(std::move(object));
    raw->RefreshActive(true);
    return raw;
}

void World::EnterWorld(std::vector<std::unique_ptr<GameObject>> built,
                       const std::vector<GameObject*>& roots) {
    // All objects are taken in before the first root is activated, so none comes to life while its
    // neighbours are still outside.
    for (auto& o : built) {
        o->_inWorld = true;
        TakeObject(std::move(o));
    }
    for (GameObject* root : roots) {
        root->RefreshActive(root->parent() ? root->parent()->activeInHierarchy() : true);
    }
}

void World::TakeObject(std::unique_ptr<GameObject> object) {
    object->_worldOrder = ++_nextObjectOrder;
    NoteObjectsChanged();
    _objects.push_back(std::move(object));
}

void World::JoinFrameLists(Component& c) {
    if (c._inFrameLists) return;
    c._inFrameLists = true;
    const unsigned phases = c.FramePhases();
    for (int p = 0; p < kFramePhaseCount; ++p) {
        if (phases & FramePhaseBit(static_cast<FramePhase>(p))) _frameLists[p].Insert(c);
    }
}

void World::LeaveFrameLists(Component& c) {
    if (!c._inFrameLists) return;
    c._inFrameLists = false;
    // Must give the same phases as when the component joined, or it would stay behind in a list.
    const unsigned phases = c.FramePhases();
    for (int p = 0; p < kFramePhaseCount; ++p) {
        if (phases & FramePhaseBit(static_cast<FramePhase>(p))) _frameLists[p].Remove(c);
    }
}

void World::Destroy(GameObject* object) {
    if (!object || object->_pendingDestroy || !object->_inWorld) return;
    NoteObjectsChanged();
    // Mark the whole subtree so nothing in it gets further calls this frame.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->_pendingDestroy = true;
        for (auto& c : o->_components) c->_pendingDestroy = true;
        for (GameObject* child : o->_children) stack.push_back(child);
    }
    // Only the top object is queued; DestroyNow walks down to the children itself.
    _destroyObjects.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->_pendingDestroy) return;
    component->_pendingDestroy = true;
    _destroyComponents.push_back(component);
}

GameObject* World::FindObject(std::string_view name) const {
    for (auto& o : _objects) {
        if (o && o->activeInHierarchy() && !o->_pendingDestroy && o->name() == name) return o.get();
    }
    return nullptr;
}

void World::QueueStart(Component& c) {
    if (c._started || c._startQueued) return;
    c._startQueued = true;
    _startQueue.push_back(&c);
}

void World::RunStarts() {
    // Starts may make new components live; they start in this same phase.
    while (!_startQueue.empty()) {
        std::vector<Component*> batch;
        // Swapped out because Start may queue more while the batch runs; those form the next
        // batch.
        batch.swap(_startQueue);
        for (Component* c : batch) {
            c->_startQueued = false;
            // The component may have been disabled or destroyed since it was queued. It then
            // leaves the queue unstarted and can be queued again.
            if (c->_live && !c->_started && !c->_pendingDestroy) {
                c->_started = true;
                JoinFrameLists(*c);  // before Start, which may disable it again
                c->Start();
            }
        }
    }
}

void World::WalkPhase(FramePhase phase, void (Component::*callback)()) {
    _frameLists[static_cast<int>(phase)].Walk([callback](Component& c) {
        // Marked for destruction (or on a marked object) during the frame: no further calls.
        const GameObject& o = *c._object;
        if (c._live && c._started && !c._pendingDestroy && !o._pendingDestroy && o._activeInHierarchy)
            (c.*callback)();
    });
}

void World::Update(float realDeltaTime) {
    World* before = g_current;
    g_current = this;
    const float real = std::max(0.0f, realDeltaTime);
    _time.frameCount += 1;
    _time.unscaledDeltaTime = real;
    _time.realTime += real;
    // The cap comes before the scale and affects only game time: with the defaults, a 0.5 s stall
    // adds 0.5 to realTime but about 0.333 to time.
    _time.frameDeltaTime = std::min(real, _time.maximumDeltaTime) * _time.timeScale;
    _time.deltaTime = _time.frameDeltaTime;
    _time.time += _time.frameDeltaTime;

    // By index: a system may be made while the systems are walked (a component asks for one).
    for (size_t k = 0; k < _systems.size(); ++k) _systems[k]->BeginFrame();
    RunStarts();

    // With the default 0.02 step and nothing carried over, a 0.05 s frame gives 2 steps and an
    // alpha of 0.5.
    auto steps = _fixedTimer.Advance(_time.frameDeltaTime, _time.fixedDeltaTime, _time.maxStepsPerFrame);
    for (int i = 0; i < steps.steps; ++i) {
        _time.inFixedStep = true;
        _time.deltaTime = _time.fixedDeltaTime;
        WalkPhase(FramePhase::FixedUpdate, &Component::FixedUpdate);
        for (size_t k = 0; k < _systems.size(); ++k) _systems[k]->FixedStep(_time.fixedDeltaTime);
        _time.fixedStepCount += 1;
        _time.inFixedStep = false;
        _time.deltaTime = _time.frameDeltaTime;
    }

    // Set after the loop, so code inside a step still reads the previous frame's fraction.
    _time.stepFraction = steps.alpha;

    WalkPhase(FramePhase::Update, &Component::Update);
    _routines->ResumeFrame();
    // Tweens run after Update and routines, so one started there moves in the same frame, and
    // LateUpdate sees the result.
    _tweens->Update();
    WalkPhase(FramePhase::LateUpdate, &Component::LateUpdate);
    for (size_t k = 0; k < _systems.size(); ++k) _systems[k]->LateFrame();
    g_current = before ? before : this;
}

void World::EndFrame() {
    World* before = g_current;
    g_current = this;
    _routines->ResumeEndOfFrame();
    // Clears out what the frame destroyed before scenes change; the second flush takes what the
    // scene operations destroyed.
    FlushDestroyed();
    _scenes->ProcessOperations();
    FlushDestroyed();
    for (size_t k = 0; k < _systems.size(); ++k) _systems[k]->EndFrame();
    g_current = before ? before : this;
}

void World::SendApplicationPause(bool paused) {
    // Indexed with a fresh size each time, as a callback may add objects or components.
    for (size_t i = 0; i < _objects.size(); ++i) {
        GameObject* o = _objects[i].get();
        if (!o || !o->_activeInHierarchy) continue;
        for (size_t k = 0; k < o->_components.size(); ++k) {
            if (o->_components[k]->_live) o->_components[k]->OnApplicationPause(paused);
        }
    }
}

void World::SendApplicationQuit() {
    for (size_t i = 0; i < _objects.size(); ++i) {
        GameObject* o = _objects[i].get();
        if (!o || !o->_activeInHierarchy) continue;
        for (size_t k = 0; k < o->_components.size(); ++k) {
            if (o->_components[k]->_live) o->_components[k]->OnApplicationQuit();
        }
    }
}

void World::DestroyComponentNow(Component& c) {
    if (c._live) {
        c._live = false;
        LeaveFrameLists(c);
        c.OnDisable();
    }
    LeaveFrameLists(c);  // OnDisable may have enabled it again
    _routines->StopAllOf(&c);
    if (c._awoken) c.OnDestroy();
    _routines->StopAllOf(&c);  // OnDestroy may have started one
    // The queue holds bare pointers, so the component must be out of it before it is freed. This
    // comes last because the callbacks may have queued it again.
    std::erase(_startQueue, &c);
}

void World::DestroyNow(GameObject& root) {
    NoteObjectsChanged();
    // Parent first, as the hierarchy was built; children are removed with it.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        o->_pendingDestroy = true;
        // Pushed in reverse so the stack yields them in order: A with children B and C, and D
        // under B, gives A, B, D, C.
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack.push_back(*it);
    }
    for (GameObject* o : order) {
        o->_activeInHierarchy = false;
        for (size_t k = 0; k < o->_components.size(); ++k) {
            o->_components[k]->_pendingDestroy = true;
            DestroyComponentNow(*o->_components[k]);
        }
        _tweens->CancelTarget(o);
    }
    if (root._parent) std::erase(root._parent->_children, &root);
    root._parent = nullptr;
    // Links inside the subtree are cut only after all callbacks, so OnDestroy can still walk the
    // hierarchy.
    for (GameObject* o : order) {
        o->_children.clear();
        o->_inWorld = false;
    }
    _hasNullObjects = true;  // FlushDestroyed frees them
}

void World::FlushDestroyed() {
    // OnDestroy may destroy more; go on until nothing is left.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(_destroyComponents);
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            GameObject& o = c->gameObject();
            if (!o._inWorld) continue;  // its object is going as a whole
            DestroyComponentNow(*c);
            // Looked up only now, as the callbacks may have changed the list; erasing frees the
            // component.
            auto& list = o._components;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(_destroyObjects);
        for (auto& ref : objects) {
            GameObject* o = ref.Get();
            if (o && o->_inWorld) DestroyNow(*o);
        }
    }
    if (_hasNullObjects) {
        // Free the objects (their components go with them, clearing every weak reference).
        std::erase_if(_objects, [](const auto& p) { return !p || (!p->_inWorld && p->_pendingDestroy); });
        _hasNullObjects = false;
    }
}

void World::DestroySceneObjects(Scene& scene) {
    for (auto& o : _objects) {
        if (o && o->_inWorld && !o->_parent && o->_scene == &scene) {
            // Destroy only marks and queues, so _objects does not change under the loop.
            if (!o->_pendingDestroy) Destroy(o.get());
        }
    }
    FlushDestroyed();
}

}  // namespace engine
