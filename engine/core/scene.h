#pragma once
// Scenes: JSON files in assets/scenes, loaded by name, replacing the loaded scenes (single) or added to
// them (additive), at once or asynchronously with activation held back until allowed.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class World;
class GameObject;

enum class LoadSceneMode { Single = 0, Additive = 1 };

struct Scene {
    int handle = 0;
    std::string name;
    bool isLoaded = false;
    bool keepsObjects = false;  // the scene of objects kept across scene changes
};

// A scene load in progress. Progress stops at 0.9 while activation is held back; isDone turns true
// when the scene has been activated (or failed to load, which the log reports).
class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool allowSceneActivation = true;
    bool failed() const { return _failed; }
    const std::string& sceneName() const { return _name; }

private:
    friend class SceneManager;
    std::string _name;
    LoadSceneMode _mode = LoadSceneMode::Single;
    float _progress = 0;
    bool _done = false;
    bool _failed = false;
    struct Staged;
    std::shared_ptr<Staged> _staged;
};

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    // Loads and activates at once; throws ContentError when the scene is missing or broken.
    Scene& LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Starts an asynchronous load; the work happens at the end of frames (see lifecycle.h).
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    bool SceneExists(const std::string& name) const;

    Scene* ActiveScene() const { return _active; }
    Scene& KeptScene() { return *_kept; }
    std::vector<Scene*> LoadedScenes() const;
    Scene* FindScene(const std::string& name) const;
    // A scene for objects made by code before any scene file is loaded (tests, tools).
    Scene& CreateEmptyScene(const std::string& name);

    // Raised after a scene's objects have had "when created" and "becomes active".
    Event<const Scene&, LoadSceneMode> sceneLoaded;

    void ProcessOperations();  // called by the world at the end of each frame
    bool HasPendingOperations() const { return !_operations.empty(); }

private:
    void Build(AsyncOperation& op);
    void Activate(AsyncOperation& op);
    Scene& NewScene(const std::string& name);
    World& _world;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _active = nullptr;
    Scene* _kept = nullptr;
    int _nextHandle = 1;
    std::vector<std::shared_ptr<AsyncOperation>> _operations;
};

}  // namespace engine
