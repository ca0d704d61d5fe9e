#pragma once
// The base of every component. The engine calls the virtual operations below at fixed moments; their
// order is written down in lifecycle.h.
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/fields.h"
#include "engine/core/frame_lists.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"

namespace engine {

struct Collision;
class Collider;

class Component : public Referable {
public:
    Component() = default;
    ~Component() override = default;

    // The name under which the component is registered and written in scenes.
    virtual const char* TypeName() const = 0;
    // The designer's fields, declared once (see fields.h).
    virtual void Fields(FieldVisitor&) {}

    // ---- lifecycle (see lifecycle.h) ----
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // The object's layer changed (physics moves its shapes to the new layer).
    virtual void OnLayerChanged() {}
    // The frame phases (FramePhaseBit) whose callback the class overrides: the world walks the
    // component in those only. VR_COMPONENT works it out; a class without it is walked in all three.
    virtual unsigned FramePhases() const { return kEveryFramePhase; }

    GameObject& gameObject() const { return *_object; }
    Transform& transform() const { return _object->transform(); }
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and its OnEnable delivered.
    bool isActiveAndEnabled() const { return _live; }
    bool HasStarted() const { return _started; }
    // Destroy was called on it (or its object); it goes at the end of the frame.
    bool IsPendingDestroy() const { return _pendingDestroy; }
    // Its place among its object's components (grows with every component added).
    std::uint32_t attachOrder() const { return _attachOrder; }

    template <class T>
    T* GetComponent() const {
        return _object->GetComponent<T>();
    }

    // Starts a routine owned by this component. It runs at once up to its first wait. An inactive
    // component cannot start one (logged; returns 0).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

private:
    friend class GameObject;
    friend class World;
    friend class SceneBuilder;
    GameObject* _object = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false;  // OnEnable delivered and OnDisable not yet
    bool _started = false;
    bool _startQueued = false;
    bool _pendingDestroy = false;
    bool _inFrameLists = false;  // in the world's lists of the phases it overrides
    std::uint32_t _attachOrder = 0;
    std::uint32_t _classNumber = 0;  // its class in the world's ComponentCasts, given when attached
};

// The phases of FixedUpdate, Update and LateUpdate whose member pointer type is not the base's, that
// is, which the class (or a base between it and Component) overrides.
template <class Fixed, class Frame, class Late>
constexpr unsigned FramePhasesOverridden() {
    using Inherited = void (Component::*)();
    return (std::is_same_v<Fixed, Inherited> ? 0u : FramePhaseBit(FramePhase::FixedUpdate)) |
           (std::is_same_v<Frame, Inherited> ? 0u : FramePhaseBit(FramePhase::Update)) |
           (std::is_same_v<Late, Inherited> ? 0u : FramePhaseBit(FramePhase::LateUpdate));
}

}  // namespace engine

// Inside a component class: names it for the registry and the scene files, and tells the world which
// frame callbacks it overrides.
#define VR_COMPONENT(Type)                                                                            \
public:                                                                                               \
    static constexpr const char* kTypeName = #Type;                                                   \
    const char* TypeName() const override {                                                           \
        return kTypeName;                                                                             \
    }                                                                                                 \
    unsigned FramePhases() const override {                                                           \
        return ::engine::FramePhasesOverridden<decltype(&Type::FixedUpdate), decltype(&Type::Update), \
                                               decltype(&Type::LateUpdate)>();                        \
    }                                                                                                 \
                                                                                                      \
private:
