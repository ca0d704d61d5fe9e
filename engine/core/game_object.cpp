/*
 * Keeps an object's place in the tree, its active state and its components in step with its world.
 * SetActive and SetParent go through RefreshActive, which recomputes the effective active flag,
 * wakes or disables the components and passes a change down to the children. Attach wakes a single
 * new component directly. Destruction is handed to the target's own world, creation and lookup by
 * name to the current one.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : _world(world), _casts(world.Casts()), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    return World::Current().CreateObject(std::move(name));
}
void GameObject::Destroy(GameObject* object) {
    if (object) object->_world.Destroy(object);
}
void GameObject::Destroy(Component* component) {
    if (component) component->gameObject()._world.Destroy(component);
}
GameObject* GameObject::Find(std::string_view name) {
    return World::Current().FindObject(name);
}

void GameObject::SetName(std::string name) {
    _name = std::move(name);
    _world.NoteObjectsChanged();
}

void GameObject::SetLayer(int layer) {
    // Out-of-range layers are clamped before the comparison: 40 on an object already at 31
    // notifies nobody.
    layer = std::clamp(layer, 0, 31);
    if (layer == _layer) return;
    _layer = layer;
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->OnLayerChanged();
}

bool GameObject::IsComponentDying(const Component* c) const {
    return c->_pendingDestroy;
}

// May be called again on the same component: _awoken limits Awake to one run, and _live keeps
// OnEnable from repeating while the component stays live.
void GameObject::AwakeAndEnable(Component& c) {
    if (!c._awoken) {
        c._awoken = true;
        c.Awake();
    }
    // Tested after Awake, which may itself have disabled the component, deactivated the object or
    // destroyed either.
    if (c._enabled && !c._live && _activeInHierarchy && !c._pendingDestroy) {
        c._live = true;
        if (c._started) _world.JoinFrameLists(c);  // before OnEnable, which may disable it again
        c.OnEnable();
        _world.QueueStart(c);
    }
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = _inWorld && !_pendingDestroy && parentActive && _activeSelf;
    if (now == _activeInHierarchy) {
        // Children may still change (their own flags are unchanged, but an inactive subtree stays so).
        return;
    }
    // Stored before any callback runs, so a component attached by one of them is woken by Attach
    // at once; the loop below then finds it already live.
    _activeInHierarchy = now;
    _world.NoteObjectsChanged();
    if (now) {
        // Walks by index because a callback may attach a component and make the vector reallocate.
        for (size_t i = 0; i < _components.size(); ++i) AwakeAndEnable(*_components[i]);
    } else {
        for (size_t i = 0; i < _components.size(); ++i) {
            Component& c = *_components[i];
            if (c._live) {
                c._live = false;
                _world.LeaveFrameLists(c);
                c.OnDisable();
            }
            // Outside the live test, so routines of a component that was already disabled stop
            // too.
            _world.Routines().StopAllOf(&c);
        }
    }
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshActive(_activeInHierarchy);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // A root has no parent to hold it back, so only its own flag counts.
    RefreshActive(_parent ? _parent->_activeInHierarchy : true);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_object = this;
    raw->_attachOrder = _nextAttachOrder++;
    // Taken from the object's dynamic type, since As keeps its cast answers per concrete class.
    raw->_classNumber = _casts.ClassNumber(typeid(*raw));
    _components.push_back(std::move(component));
    if (_inWorld && _activeInHierarchy) AwakeAndEnable(*raw);
    return raw;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent || parent == this) return;
    // Walks up from the new parent; meeting this object there would close a loop, and walks such
    // as Path would never end.
    for (GameObject* p = parent; p; p = p->_parent) {
        if (p == this) {
            Log::Error("Cannot parent ", _name, " under its own child ", parent->_name);
            return;
        }
    }
    _world.NoteObjectsChanged();
    // Read before relinking, because world values depend on the chain of parents.
    Vec3 worldPos = _transform.position();
    float worldRot = _transform.rotation();
    Vec3 worldScale = _transform.lossyScale();
    if (_parent) std::erase(_parent->_children, this);
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
        _scene = parent->_scene;
    }
    if (worldPositionStays) {
        Vec3 parentScale = parent ? parent->transform().lossyScale() : Vec3{1, 1, 1};
        // A world scale of 2 under a parent scale of 4 gives a local 0.5; under a parent scale of
        // 0 the world value is kept as the local one, avoiding a division by zero.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        _transform._localScale = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                                  safeDiv(worldScale.z, parentScale.z)};
        _transform.SetPosition(worldPos);
        _transform.SetRotation(worldRot);
    } else {
        _transform.Touch();
    }
    // Watchers below hear of it before any of them becomes active or inactive under the new parent.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (TransformWatcher* watcher = o->_transform.watcher()) watcher->HierarchyChanged();
        for (GameObject* child : o->_children) stack.push_back(child);
    }
    if (_inWorld) RefreshActive(parent ? parent->_activeInHierarchy : true);
}

// Goes down one name per round: "a/b" looks for a among the children, then b among a's. The first
// match that is not being destroyed wins, a missing name ends the walk with null, and an empty
// path gives the object itself.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* child : current->_children) {
            if (child->_name == part && !child->_pendingDestroy) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

// Recurses up to the root, so c under b under a gives "a/b/c".
std::string GameObject::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

void GameObject::DontDestroyOnLoad() {
    if (_parent) {
        Log::Warning("DontDestroyOnLoad only works for root objects: ", Path());
        return;
    }
    Scene& kept = _world.Scenes().KeptScene();
    // Children follow their root's scene.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->_scene = &kept;
        for (GameObject* c : o->_children) stack.push_back(c);
    }
}

}  // namespace engine
