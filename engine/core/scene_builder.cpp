/*
 * Turns JSON object descriptions into trees of GameObjects that stay outside the world until they
 * are complete. The build calls go parent before child and gather owned objects, roots and ids; a
 * template instance goes to a nested builder with ids of its own. Finish then runs the reference
 * fixups and EnterWorld hands the objects over, so the calls belong in that order. Checks report
 * through _context.Fail, and the code after them relies on it not returning.
 */
#include "engine/core/scene_builder.h"

#include <algorithm>
#include <set>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Build ignores "comment" but accepts it. A new key needs an entry here besides its code in Build,
// or files that use it fail.
const std::set<std::string, std::less<>> kObjectKeys = {"id",         "name",     "tag",      "layer",
                                                        "active",     "position", "rotation", "scale",
                                                        "components", "children", "template", "comment"};

Vec3 ReadVec3(const nlohmann::json& j, LoadContext& ctx, const char* field, Vec3 fallbackZ) {
    Vec3 v = fallbackZ;
    FieldCodec<Vec3>::Read(j, v, ctx, field);
    return v;
}

}  // namespace

// Counts the files in _chain, the outermost one included: once it holds 32, a further template is
// refused.
constexpr size_t kMaxTemplateNesting = 32;

SceneBuilder::SceneBuilder(World& world, std::string file, std::vector<std::string> includedBy)
    : _world(world), _chain(std::move(includedBy)) {
    _chain.push_back(file);
    _context.file = std::move(file);
    // The lambda keeps this builder's address, so the builder must stay in place while ids may
    // still be looked up.
    _context.findObject = [this](const std::string& id) -> GameObject* {
        auto it = _ids.find(id);
        return it == _ids.end() ? nullptr : it->second;
    };
}

void SceneBuilder::BuildAll(const nlohmann::json& objects, Scene* scene, GameObject* parent) {
    if (!objects.is_array()) _context.Fail("objects", "expected an array of objects");
    for (auto& o : objects) _roots.push_back(Guarded(o, scene, parent));
}

GameObject* SceneBuilder::BuildOne(const nlohmann::json& object, Scene* scene, GameObject* parent) {
    GameObject* root = Guarded(object, scene, parent);
    _roots.push_back(root);
    return root;
}

// A nested builder passes through here too, so a JSON type error inside a template is reported
// with the template's own context.
GameObject* SceneBuilder::Guarded(const nlohmann::json& object, Scene* scene, GameObject* parent) {
    try {
        return Build(object, scene, parent, parent ? parent->Path() : "");
    } catch (const nlohmann::json::exception& e) {
        // A value a component read by hand had another type or range than it expected.
        _context.Fail("", e.what());
    }
}

GameObject* SceneBuilder::Build(const nlohmann::json& j, Scene* scene, GameObject* parent,
                                const std::string& parentPath) {
    if (!j.is_object()) _context.Fail("objects", "expected an object description");
    std::string name = "GameObject";
    // Set before the name is read, so an error in the name itself is not reported under the
    // previous object. With parent path "Menu" and name "Title" the path goes from
    // "Menu/GameObject" to "Menu/Title".
    _context.objectPath = parentPath.empty() ? name : parentPath + "/" + name;
    if (auto it = j.find("name"); it != j.end()) {
        FieldCodec<std::string>::Read(*it, name, _context, "name");
        _context.objectPath = parentPath.empty() ? name : parentPath + "/" + name;
    }
    for (auto& [key, value] : j.items()) {
        if (!kObjectKeys.count(key)) _context.Fail(key, "unknown object key");
    }

    GameObject* object = nullptr;
    if (j.contains("template")) {
        // A template instance: the template file builds itself with its own ids.
        if (!j["template"].is_string()) _context.Fail("template", "expected a resource path");
        std::string path = j["template"].get<std::string>();
        auto file = Resources::Resolve(path);
        if (!file) _context.Fail("template", "no object template \"" + path + "\"");
        // If a uses b and b uses a, _chain holds a and b when a comes up again, and the message
        // reads "a -> b -> a".
        if (std::find(_chain.begin(), _chain.end(), *file) != _chain.end()) {
            std::string cycle;
            for (auto& f : _chain) cycle += f + " -> ";
            _context.Fail("template", "the template \"" + path + "\" includes itself: " + cycle + *file);
        }
        if (_chain.size() >= kMaxTemplateNesting) {
            _context.Fail("template",
                          "templates nest deeper than " + std::to_string(kMaxTemplateNesting) + " files");
        }
        auto nested = std::make_unique<SceneBuilder>(_world, *file, _chain);
        auto doc = Resources::ReadJson(*file);
        if (!doc.is_object() || !doc.contains("root")) {
            nested->_context.Fail("root", "a template needs a \"root\" object");
        }
        object = nested->BuildOne(doc["root"], scene, parent);
        // One EnterWorld has to pass on everything, so the objects move here. The nested builder
        // is kept because Finish still needs its fixups and ids.
        for (auto& o : nested->_objects) _objects.push_back(std::move(o));
        nested->_objects.clear();
        _nested.push_back(std::move(nested));
        // Without a "name" key the root keeps its template's name, so the path is read back from
        // the object.
        if (j.contains("name")) object->SetName(name);
        _context.objectPath = object->Path();
    } else {
        auto owned = std::make_unique<GameObject>(_world, name);
        object = owned.get();
        _objects.push_back(std::move(owned));
        object->_scene = scene;
        if (parent) {
            object->_parent = parent;
            parent->_children.push_back(object);
        }
    }

    // The id goes into this file's map even for a template instance, whose root may have another
    // id in the template's map.
    if (j.contains("id")) {
        if (!j["id"].is_string()) _context.Fail("id", "expected a string");
        std::string id = j["id"].get<std::string>();
        if (!_ids.emplace(id, object).second) _context.Fail("id", "the id \"" + id + "\" is used twice");
    }
    // On a template instance, the keys from here to "scale" override what the template gave its
    // root; absent keys leave it alone.
    if (j.contains("tag")) {
        std::string tag;
        FieldCodec<std::string>::Read(j["tag"], tag, _context, "tag");
        object->SetTag(tag);
    }
    if (j.contains("layer")) {
        int layer = 0;
        FieldCodec<int>::Read(j["layer"], layer, _context, "layer");
        if (layer < 0 || layer > 31) _context.Fail("layer", "a layer is 0 to 31");
        object->_layer = layer;
    }
    if (j.contains("active")) FieldCodec<bool>::Read(j["active"], object->_activeSelf, _context, "active");
    Transform& t = object->transform();
    if (j.contains("position"))
        t._localPosition = ReadVec3(j["position"], _context, "position", t._localPosition);
    if (j.contains("rotation"))
        FieldCodec<float>::Read(j["rotation"], t._localRotation, _context, "rotation");
    if (j.contains("scale")) {
        // A single number scales x and y only: 2 gives 2, 2, 1. The vector form starts from 1, 1,
        // 1, not from the current scale as position does.
        if (j["scale"].is_number()) {
            float s = j["scale"].get<float>();
            t._localScale = {s, s, 1};
        } else {
            t._localScale = ReadVec3(j["scale"], _context, "scale", Vec3{1, 1, 1});
        }
    }
    t.Touch();  // set without a move: nothing worked out for it or below it before may be kept

    if (j.contains("components")) {
        if (j.contains("template"))
            _context.Fail("components", "a template instance cannot add components here");
        const auto& list = j["components"];
        if (!list.is_array()) _context.Fail("components", "expected an array");
        for (size_t i = 0; i < list.size(); ++i) BuildComponent(*object, list[i], i);
    }
    // Children come last because each one moves _context.objectPath to itself. A template instance
    // may have them too, below the template's root.
    if (j.contains("children")) {
        const auto& list = j["children"];
        if (!list.is_array()) _context.Fail("children", "expected an array");
        std::string path = object->Path();
        for (auto& child : list) Build(child, scene, object, path);
    }
    return object;
}

void SceneBuilder::BuildComponent(GameObject& object, const nlohmann::json& d, size_t index) {
    std::string where = "components[" + std::to_string(index) + "]";
    if (!d.is_object() || !d.contains("type") || !d["type"].is_string()) {
        _context.Fail(where, "a component needs a \"type\"");
    }
    std::string type = d["type"].get<std::string>();
    auto component = ComponentRegistry::Create(type);
    if (!component) _context.Fail(where, "unknown component \"" + type + "\"");
    Component* raw = component.get();
    raw->_object = &object;
    // The number rises with each component added, so it follows the order of the file's list.
    raw->_attachOrder = object._nextAttachOrder++;
    raw->_classNumber = object._casts.ClassNumber(typeid(*raw));
    object._components.push_back(std::move(component));
    if (d.contains("enabled"))
        FieldCodec<bool>::Read(d["enabled"], raw->_enabled, _context, type + ".enabled");
    FieldVisitor visitor(d, _context, type + ".");
    // These keys are not left to Fields, so they are allowed by hand. RejectUnknown has to follow
    // Fields, which names the component's own keys.
    visitor.Allow("type");
    visitor.Allow("enabled");
    visitor.Allow("comment");
    raw->Fields(visitor);
    visitor.RejectUnknown();
}

// Nested builders resolve first, each with its own ids. Clearing the fixups keeps a second call
// from running them again.
void SceneBuilder::Finish() {
    for (auto& nested : _nested) nested->Finish();
    for (auto& fix : _context.fixups) fix();
    _context.fixups.clear();
}

void SceneBuilder::EnterWorld() {
    _world.EnterWorld(std::move(_objects), _roots);
    _objects.clear();
}

}  // namespace engine
