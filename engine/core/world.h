#pragma once
// The world: every object of every loaded scene, the clock, routines, tweens, scenes and the engine
// systems (physics, ...). One world is current at a time; game code reaches it through the statics of
// GameObject, Time and friends.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component_casts.h"
#include "engine/core/frame_lists.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

class Component;
class TweenManager;

// An engine module that takes part in the frame (physics steps the world after FixedUpdate, ...).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void BeginFrame() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void LateFrame() {}
    virtual void EndFrame() {}
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();
    void MakeCurrent();

    TimeState& Clock() { return _time; }
    RoutineScheduler& Routines() { return *_routines; }
    TweenManager& Tweens() { return *_tweens; }
    SceneManager& Scenes() { return *_scenes; }
    // What GetComponent learnt about the component classes of this world.
    ComponentCasts& Casts() { return _casts; }

    // ---- the frame (see lifecycle.h) ----
    // Everything up to drawing: starts, physics steps, Update, routines, tweens, LateUpdate.
    void Update(float realDeltaTime);
    // After drawing: end-of-frame routines, destruction, scene loads.
    void EndFrame();
    // Both, for tests and headless runs without drawing.
    void Step(float realDeltaTime) {
        Update(realDeltaTime);
        EndFrame();
    }
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // ---- objects ----
    GameObject* CreateObject(std::string name, Scene* scene = nullptr);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    GameObject* FindObject(std::string_view name) const;
    // Bumped whenever what FindObject or FindChild could answer may have changed: an object entered
    // or left the world, was marked for destruction, renamed, given another parent, or became active
    // or inactive. What was found by name at one value is still the answer while it stays the same.
    std::uint64_t objectsVersion() const { return _objectsVersion; }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    template <class T>
    T* FindObjectOfType() const {
        for (auto& o : _objects) {
            if (!o || !o->activeInHierarchy() || o->IsPendingDestroy()) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto& o : _objects) {
            if (!o || !o->activeInHierarchy() || o->IsPendingDestroy()) continue;
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    // Takes objects built by a scene or template loader into the world and brings the active ones to
    // life: every object first gets "when created" and "becomes active", then later "first frame".
    void EnterWorld(std::vector<std::unique_ptr<GameObject>> built, const std::vector<GameObject*>& roots);
    // Destroys at once every object of the scene (used when scenes are replaced).
    void DestroySceneObjects(Scene& scene);

    // The components the phase walks each frame (see frame_lists.h).
    const FrameList& FrameListOf(FramePhase phase) const { return _frameLists[static_cast<int>(phase)]; }

    // ---- systems ----
    template <class T>
    T& System() {
        const std::size_t slot = SystemSlot<T>();
        if (slot < _systemSlots.size() && _systemSlots[slot]) return *static_cast<T*>(_systemSlots[slot]);
        auto sys = std::make_unique<T>(*this);
        T& ref = *sys;
        if (slot >= _systemSlots.size()) _systemSlots.resize(slot + 1, nullptr);
        _systemSlots[slot] = sys.get();
        _systems.push_back(std::move(sys));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        const std::size_t slot = SystemSlot<T>();
        return slot < _systemSlots.size() ? static_cast<T*>(_systemSlots[slot]) : nullptr;
    }

private:
    friend class GameObject;
    friend class Component;
    void QueueStart(Component& c);
    void RunStarts();
    void FlushDestroyed();
    void DestroyNow(GameObject& root);
    void DestroyComponentNow(Component& c);
    void TakeObject(std::unique_ptr<GameObject> object);
    void NoteObjectsChanged() { ++_objectsVersion; }
    // A component became live and started / stopped being live: it joins / leaves the lists of the
    // phases it overrides.
    void JoinFrameLists(Component& c);
    void LeaveFrameLists(Component& c);
    void WalkPhase(FramePhase phase, void (Component::*callback)());
    // Every system class has a slot number, the same in every world: systems are asked for by
    // components every frame, and an index is cheaper than a hash lookup.
    template <class T>
    static std::size_t SystemSlot() {
        static const std::size_t slot = NewSystemSlot();
        return slot;
    }
    static std::size_t NewSystemSlot();

    TimeState _time;
    ComponentCasts _casts;  // before the objects, which use it until they are gone
    FixedStepTimer _fixedTimer;
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<SceneManager> _scenes;
    std::vector<std::unique_ptr<GameObject>> _objects;
    FrameList _frameLists[kFramePhaseCount];
    std::uint64_t _nextObjectOrder = 0;
    std::uint64_t _objectsVersion = 1;
    std::vector<Component*> _startQueue;
    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    std::vector<std::unique_ptr<WorldSystem>> _systems;
    std::vector<WorldSystem*> _systemSlots;  // by SystemSlot<T>(); null where the world has none
    bool _hasNullObjects = false;
    World* _previous = nullptr;
};

}  // namespace engine
