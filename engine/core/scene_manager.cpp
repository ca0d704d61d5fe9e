/*
 * Loads scenes in two steps: Build reads the file and makes its objects outside the world, then
 * Activate removes replaced scenes and lets the new objects in. LoadSceneNow runs both at once,
 * while LoadSceneAsync queues an operation that ProcessOperations takes from the front. _scenes
 * owns the scene records, and one that is still staged has isLoaded false, which hides it from
 * LoadedScenes and FindScene.
 */
#include "engine/core/scene.h"

#include "engine/core/fields.h"
#include "engine/core/free_memory.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_builder.h"
#include "engine/core/world.h"

namespace engine {

// Lives from Build to Activate. The builder owns the objects meanwhile; the scene belongs to
// _scenes.
struct AsyncOperation::Staged {
    std::unique_ptr<SceneBuilder> builder;
    Scene* scene = nullptr;
};

namespace {
std::string SceneResource(const std::string& name) {
    return "scenes/" + name;
}
}  // namespace

SceneManager::SceneManager(World& world) : _world(world) {
    _kept = &NewScene("DontDestroyOnLoad");
    _kept->keepsObjects = true;
    _kept->isLoaded = true;
}

SceneManager::~SceneManager() = default;

Scene& SceneManager::NewScene(const std::string& name) {
    auto scene = std::make_unique<Scene>();
    scene->handle = _nextHandle++;
    scene->name = name;
    Scene& ref = *scene;
    _scenes.push_back(std::move(scene));
    return ref;
}

Scene& SceneManager::CreateEmptyScene(const std::string& name) {
    Scene& s = NewScene(name);
    s.isLoaded = true;
    if (!_active) _active = &s;
    return s;
}

bool SceneManager::SceneExists(const std::string& name) const {
    return !name.empty() && Resources::Resolve(SceneResource(name)).has_value();
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : _scenes) {
        if (s->isLoaded && !s->keepsObjects) out.push_back(s.get());
    }
    return out;
}

// The oldest match wins when a scene was added twice. The kept scene can be found too, though
// LoadedScenes leaves it out.
Scene* SceneManager::FindScene(const std::string& name) const {
    for (auto& s : _scenes) {
        if (s->isLoaded && s->name == name) return s.get();
    }
    return nullptr;
}

void SceneManager::Build(AsyncOperation& op) {
    auto file = Resources::Resolve(SceneResource(op._name));
    if (!file) {
        Log::Error("Scene \"", op._name, "\" couldn't be loaded: there is no such scene");
        op._failed = true;
        op._done = true;
        op._progress = 1;
        return;
    }
    auto doc = Resources::ReadJson(*file);
    if (!doc.is_object() || !doc.contains("objects"))
        throw ContentError(*file + ": a scene needs an \"objects\" array");
    op._staged = std::make_shared<AsyncOperation::Staged>();
    op._staged->scene = &NewScene(op._name);
    op._staged->builder = std::make_unique<SceneBuilder>(_world, *file);
    op._staged->builder->BuildAll(doc["objects"], op._staged->scene, nullptr);
    // Broken references throw here, before Activate has destroyed anything of the running scenes.
    op._staged->builder->Finish();
    op._progress = 0.9f;
}

void SceneManager::Activate(AsyncOperation& op) {
    Scene* scene = op._staged->scene;
    if (op._mode == LoadSceneMode::Single) {
        for (auto& s : _scenes) {
            if (s.get() != scene && s->isLoaded && !s->keepsObjects) {
                _world.DestroySceneObjects(*s);
                s->isLoaded = false;
            }
        }
        // Forget the replaced scenes, but not ones still being staged by later loads.
        auto staged = [&](const Scene* s) {
            // A load held at 0.9 has a scene that is not loaded yet; erasing it would leave its
            // staged objects pointing at a freed Scene.
            for (auto& other : _operations) {
                if (other->_staged && other->_staged->scene == s) return true;
            }
            return false;
        };
        std::erase_if(_scenes, [&](const auto& s) {
            return !s->isLoaded && s.get() != scene && !s->keepsObjects && !staged(s.get());
        });
    }
    scene->isLoaded = true;
    // Set before EnterWorld, so objects coming to life already find their scene loaded. A single
    // load must replace _active, whose scene may just have been erased.
    if (op._mode == LoadSceneMode::Single || !_active) _active = scene;
    op._staged->builder->EnterWorld();
    op._staged.reset();
    op._progress = 1;
    op._done = true;
    sceneLoaded.Invoke(*scene, op._mode);
    // The parsed file and the scenes that went leave their memory free inside the allocator's pools;
    // the new scene's pictures are mostly blocks of their own, which would not reuse it.
    ReturnFreeMemory();
}

Scene& SceneManager::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    // Build only marks a missing scene as failed and leaves _staged null, which the code below
    // would dereference.
    if (!SceneExists(name)) throw ContentError("There is no scene named \"" + name + "\"");
    AsyncOperation op;
    op._name = name;
    op._mode = mode;
    Build(op);
    // Taken now because Activate resets _staged.
    Scene* scene = op._staged->scene;
    Activate(op);
    return *scene;
}

// Nothing is read yet, so the caller can still clear allowSceneActivation. A missing scene shows
// later through failed(), not as an exception.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->_name = name;
    op->_mode = mode;
    _operations.push_back(op);
    return op;
}

void SceneManager::ProcessOperations() {
    // In order: a load held back before activation also holds the ones queued after it.
    while (!_operations.empty()) {
        auto op = _operations.front();
        // Builds once, however many frames activation is held back. If the operation is done right
        // afterwards, the scene was missing.
        if (!op->_staged && !op->_done) Build(*op);
        if (op->_done) {
            _operations.erase(_operations.begin());
            continue;
        }
        if (!op->allowSceneActivation) break;
        Activate(*op);
        _operations.erase(_operations.begin());
    }
}

}  // namespace engine
