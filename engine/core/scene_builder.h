#pragma once
// Builds objects from scene and template files. Objects are made outside the world first, references
// are resolved once everything of the file exists, then the world takes them all at once.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/fields.h"

namespace engine {

class World;
class GameObject;
struct Scene;

class SceneBuilder {
public:
    // `includedBy`: the template files whose building asked for this one, outermost first (a template
    // that includes itself, directly or through others, is a ContentError).
    SceneBuilder(World& world, std::string file, std::vector<std::string> includedBy = {});

    // `objects` is an array of object descriptions; each becomes a root (or a child of `parent`).
    void BuildAll(const nlohmann::json& objects, Scene* scene, GameObject* parent);
    GameObject* BuildOne(const nlohmann::json& object, Scene* scene, GameObject* parent);
    // Resolves references; throws ContentError on a broken one.
    void Finish();
    // Hands the built objects to the world (they come to life there).
    void EnterWorld();

    const std::vector<GameObject*>& Roots() const { return _roots; }
    std::vector<std::unique_ptr<GameObject>> TakeObjects() { return std::move(_objects); }

private:
    GameObject* Guarded(const nlohmann::json& object, Scene* scene, GameObject* parent);
    GameObject* Build(const nlohmann::json& object, Scene* scene, GameObject* parent,
                      const std::string& parentPath);
    void BuildComponent(GameObject& object, const nlohmann::json& description, size_t index);
    World& _world;
    std::vector<std::string> _chain;  // this file and the ones that included it
    LoadContext _context;
    std::map<std::string, GameObject*> _ids;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
    std::vector<std::unique_ptr<SceneBuilder>> _nested;  // template instances inside this file
};

}  // namespace engine
