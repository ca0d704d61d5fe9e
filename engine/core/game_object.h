#pragma once
// Game objects: a name, a tag, a physics layer, an active flag, a transform, a place in the hierarchy
// and a list of components. Objects are created by scenes, templates or code and destroyed at the end
// of the frame in which Destroy is called.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/component_casts.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class Component;
class World;
struct Scene;

class GameObject : public Referable {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    // Creates an empty active object at the root of the active scene of the current world.
    static GameObject* Create(std::string name);
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // First active object with this name among all loaded scenes, or null.
    static GameObject* Find(std::string_view name);

    const std::string& name() const { return _name; }
    void SetName(std::string name);
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer);  // 0 to 31; components hear of it at once

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    GameObject* parent() const { return _parent; }
    const std::vector<GameObject*>& children() const { return _children; }
    // Moves under `parent` (null: to the root of its scene). With worldPositionStays the object keeps
    // its place in the world; otherwise it keeps its local values.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // The child at a "/"-separated path of names, or null.
    GameObject* FindChild(std::string_view path) const;
    // Names from the root joined by "/".
    std::string Path() const;

    Scene* scene() const { return _scene; }
    World& world() const { return _world; }
    // Keeps the object (it must be a root) when scenes are replaced.
    void DontDestroyOnLoad();
    bool IsPendingDestroy() const { return _pendingDestroy; }
    // Its place in the world's list of objects (grows with every object that enters the world).
    std::uint64_t worldOrder() const { return _worldOrder; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Adds a component made elsewhere (the loader's factory); runs its "when created" if active.
    Component* Attach(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components) {
            if (auto* t = As<T>(c.get()); t && !IsComponentDying(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components) {
            if (auto* t = As<T>(c.get()); t && !IsComponentDying(c.get())) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : _children) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (GameObject* child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class World;
    friend class Transform;
    friend class SceneBuilder;
    friend class Component;
    bool IsComponentDying(const Component* c) const;
    // The component as a T, or null: dynamic_cast's answer, kept per class pair (component_casts.h).
    // C is Component, a parameter only so that it may still be incomplete here.
    template <class T, class C>
    T* As(C* c) const {
        if constexpr (std::is_base_of_v<C, T>) {
            const std::uint32_t query = ComponentCasts::QueryNumber<T>();
            switch (_casts.Get(query, c->_classNumber)) {
                case ComponentCasts::kYes:
                    return static_cast<T*>(c);
                case ComponentCasts::kNo:
                    return nullptr;
                case ComponentCasts::kUnknown:
                    break;
            }
            T* t = dynamic_cast<T*>(c);
            _casts.Keep(query, c->_classNumber, t != nullptr);
            return t;
        } else {
            return dynamic_cast<T*>(c);  // an interface that is not a component
        }
    }
    void RefreshActive(bool parentActive);
    void AwakeAndEnable(Component& c);

    World& _world;
    ComponentCasts& _casts;  // the world's
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;  // becomes true when the object enters the world active
    bool _pendingDestroy = false;
    bool _inWorld = false;  // false while a scene or template is still being built
    Transform _transform;
    GameObject* _parent = nullptr;
    std::vector<GameObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Scene* _scene = nullptr;
    std::uint64_t _worldOrder = 0;
    std::uint32_t _nextAttachOrder = 0;
};

}  // namespace engine
