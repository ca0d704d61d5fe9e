#pragma once
// The one scene loader every scene change goes through. It covers the screen with a full-screen fade
// image, optionally shows the loading screen scene, preloads all requested scenes but the last
// (additively), loads the last one with activation held back, resets the time scale, waits until the
// pictures the new scene asked for are textures (see engine::ScenePictures) and uncovers the screen
// again. It keeps its object (with the fade canvas under it) across scene changes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"

class SceneLoader : public engine::Component {
    VR_COMPONENT(SceneLoader)
public:
    // The registered loader; without one, a new object "SceneLoader" is made to hold it.
    static SceneLoader* Instance();

    // True from the first step of a loading routine to its last. Callers must not start a second
    // request while it is true: nothing is queued or refused here.
    bool InProgress() const { return _inProgress; }
    // Overall progress of the current request, 0 to 1 (the loading screen shows it).
    float Progress() const { return _progress; }

    void LoadLevel(const std::string& levelName, bool withLevelLoader);
    // All names but the last are preloaded in order; the last one replaces every loaded scene.
    void LoadLevels(const std::vector<std::string>& levelsName, bool withLevelLoader);

    void Fields(engine::FieldVisitor& v) override {
        v("_levelLoaderName", _levelLoaderName);
        v("_transitionTime", _transitionTime);
        v("_loaderCanvas", _loaderCanvas);
        v("_loaderSprite", _loaderSprite);
    }
    void Awake() override;
    void Update() override;

private:
    engine::Routine LoadingRoutine(std::vector<std::string> levelsName, bool withLevelLoader);
    engine::Routine FadeIn();
    engine::Routine FadeOut();
    // How far the fade alpha moves this frame, on the real clock so a paused game still fades.
    float FadeStep() const;
    void SetFadeAlpha(float alpha);
    void ShowCanvas(bool visible);

    static engine::Ref<SceneLoader>& Registered();

    std::string _levelLoaderName;
    float _transitionTime = 0;
    engine::Ref<engine::GameObject> _loaderCanvas;
    engine::Ref<engine::Image> _loaderSprite;

    bool _inProgress = false;
    float _progress = 0;
    std::shared_ptr<engine::AsyncOperation> _loadOperation;
    int _currentSceneIndex = 0;
    int _totalScenesCount = 0;
};
