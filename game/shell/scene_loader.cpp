#include "game/shell/scene_loader.h"

#include <limits>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/scene_pictures.h"

VR_REGISTER_COMPONENT(SceneLoader);

namespace {
// Built in a function rather than inside the co_await: g++ 12 destroys a lambda capture written in
// the co_await expression twice. The operation lives in the routine's frame for as long as the wait,
// so the condition only needs its address.
engine::WaitUntil UntilDone(const engine::AsyncOperation& operation) {
    return engine::WaitUntil{[&operation] { return operation.isDone(); }};
}

// The new scene's first frame asks for the pictures of everything in it (windows and later stretches
// too), which turn into textures a few a frame: the screen stays covered until they are in, so none is
// made while the scene shows. A renderer that never gets there cannot keep the screen covered for good.
constexpr double kMostPictureWait = 2.0;  // seconds of real time
engine::WaitUntil UntilPicturesIn(const engine::World& world) {
    const double since = engine::Time::realtimeSinceStartup();
    return engine::WaitUntil{[&world, since] {
        return engine::ScenePictures::AllIn(world) ||
               engine::Time::realtimeSinceStartup() - since >= kMostPictureWait;
    }};
}

// A scene named by content that does not exist is a dead end: the run ends on it rather than staying
// behind the fade.
void RequireLoaded(const engine::AsyncOperation& operation, const std::string& name) {
    if (operation.failed())
        throw engine::ContentError("SceneLoader: there is no scene named \"" + name + "\"");
}
}  // namespace

engine::Ref<SceneLoader>& SceneLoader::Registered() {
    static engine::Ref<SceneLoader> instance;
    return instance;
}

SceneLoader* SceneLoader::Instance() {
    if (SceneLoader* loader = Registered().Get()) return loader;
    // Registers itself in Awake, which AddComponent runs at once on an active object.
    return engine::GameObject::Create("SceneLoader")->AddComponent<SceneLoader>();
}

void SceneLoader::Awake() {
    Registered() = this;
    gameObject().DontDestroyOnLoad();
    ShowCanvas(false);
}

void SceneLoader::LoadLevel(const std::string& levelName, bool withLevelLoader) {
    LoadLevels({levelName}, withLevelLoader);
}

void SceneLoader::LoadLevels(const std::vector<std::string>& levelsName, bool withLevelLoader) {
    if (levelsName.empty()) {
        // Nothing would become the final scene; starting anyway would leave the screen covered.
        engine::Log::Error("SceneLoader: a scene load needs at least one scene name");
        return;
    }
    StartRoutine(LoadingRoutine(levelsName, withLevelLoader));
}

void SceneLoader::Update() {
    if (!_inProgress || !_loadOperation) return;
    _progress = (_loadOperation->progress() + static_cast<float>(_currentSceneIndex)) /
                static_cast<float>(_totalScenesCount);
}

engine::Routine SceneLoader::LoadingRoutine(std::vector<std::string> levelsName, bool withLevelLoader) {
    _progress = 0;
    _inProgress = true;
    _currentSceneIndex = 0;
    _totalScenesCount = static_cast<int>(levelsName.size());

    const std::string finalScene = levelsName.back();
    levelsName.pop_back();
    const std::vector<std::string>& scenesToPreload = levelsName;
    const bool useLoaderScene = withLevelLoader && !_levelLoaderName.empty();

    engine::SceneManager& scenes = gameObject().world().Scenes();
    co_await FadeIn();

    if (useLoaderScene) {
        auto loaderLoad = scenes.LoadSceneAsync(_levelLoaderName, engine::LoadSceneMode::Single);
        co_await UntilDone(*loaderLoad);
        RequireLoaded(*loaderLoad, _levelLoaderName);
        co_await FadeOut();
    }

    _loadOperation.reset();
    for (const std::string& name : scenesToPreload) {
        auto preload = scenes.LoadSceneAsync(name, engine::LoadSceneMode::Additive);
        _loadOperation = preload;
        co_await UntilDone(*preload);
        RequireLoaded(*preload, name);
        ++_currentSceneIndex;
    }

    auto finalLoad = scenes.LoadSceneAsync(finalScene, engine::LoadSceneMode::Single);
    finalLoad->allowSceneActivation = false;
    _loadOperation = finalLoad;
    while (finalLoad->progress() < 0.9f) co_await engine::WaitFrame{};
    RequireLoaded(*finalLoad, finalScene);

    // With the loading screen up, cover it again before the switch.
    if (useLoaderScene) co_await FadeIn();

    finalLoad->allowSceneActivation = true;
    co_await UntilDone(*finalLoad);

    // A level left from the pause window must not start the next scene paused.
    engine::Time::SetTimeScale(1);
    co_await UntilPicturesIn(gameObject().world());
    co_await FadeOut();

    _loadOperation.reset();
    _inProgress = false;
}

float SceneLoader::FadeStep() const {
    // A transition time of 0 means an instant fade; dividing would give NaN on a zero frame time.
    if (_transitionTime <= 0) return std::numeric_limits<float>::infinity();
    return engine::Time::unscaledDeltaTime() / _transitionTime;
}

engine::Routine SceneLoader::FadeIn() {
    SetFadeAlpha(0);
    ShowCanvas(true);
    float alpha = 0;
    do {
        alpha = engine::MoveTowards(alpha, 1, FadeStep());
        SetFadeAlpha(alpha);
        co_await engine::WaitFrame{};
    } while (alpha < 1);
}

engine::Routine SceneLoader::FadeOut() {
    float alpha = 1;
    do {
        alpha = engine::MoveTowards(alpha, 0, FadeStep());
        SetFadeAlpha(alpha);
        co_await engine::WaitFrame{};
    } while (alpha > 0);
    ShowCanvas(false);
}

void SceneLoader::SetFadeAlpha(float alpha) {
    // A loader made on demand has no image: its fades only take their time.
    if (engine::Image* sprite = _loaderSprite.Get()) sprite->color = sprite->color.WithAlpha(alpha);
}

void SceneLoader::ShowCanvas(bool visible) {
    if (engine::GameObject* canvas = _loaderCanvas.Get()) canvas->SetActive(visible);
}
