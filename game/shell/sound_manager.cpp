/*
 * Plays sound through three built-in sources and a map of named ones, with the volumes read from
 * the preference store whenever they are needed. A scene load selects a track group,
 * PlayGroupMusic draws a track from it, and PlayMusic preloads that track and starts the
 * ChangeMusic routine, which does the fading. The volume setters write the preference first and
 * then let ApplyVolumes push it to the sources. Awake has to run before the rest, since it
 * registers the manager, fills in missing sources and subscribes to scene loads.
 */
#include "game/shell/sound_manager.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

VR_REGISTER_COMPONENT(SoundManager);

namespace {

const char* const kSfxVolumeKey = "SfxVolume";
const char* const kMusicVolumeKey = "MusicVolume";
// Volume units per second of game time: a full fade-out takes half a second.
constexpr float kMusicFadeSpeed = 2.0f;

bool IsVolume(float value) {
    return value >= 0.0f && value <= 1.0f;
}  // false for NaN too

// Matches by pointer or by path, so two clip objects made from the same path count as one track.
// An empty clip matches nothing, not even an empty list entry.
bool ListHolds(const std::vector<engine::AudioClipPtr>& list, const engine::AudioClipPtr& clip) {
    if (!clip) return false;
    return std::any_of(list.begin(), list.end(), [&](const engine::AudioClipPtr& c) {
        return c && (c == clip || c->path() == clip->path());
    });
}

bool ListHolds(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

engine::Ref<SoundManager>& SoundManager::Registered() {
    static engine::Ref<SoundManager> instance;
    return instance;
}

SoundManager* SoundManager::Instance() {
    if (SoundManager* manager = Registered().Get()) return manager;
    return engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
}

void SoundManager::Fields(engine::FieldVisitor& v) {
    v("_sfxSource", _sfxSource);
    v("_consistentSfxSource", _consistentSfxSource);
    v("_musicSource", _musicSource);
    v("_buttonClickSound", _buttonClickSound);
    v("_menuScenesList", _menuScenesList);
    v("_menuMusicList", _menuMusicList);
    v("_levelsScenesList", _levelsScenesList);
    v("_levelsMusicList", _levelsMusicList);
}

void SoundManager::Awake() {
    gameObject().DontDestroyOnLoad();
    Registered() = this;
    // Sources already set through Fields are kept; only an empty slot gets a new source on this
    // object, so the code below can use _musicSource without a check.
    for (auto* source : {&_sfxSource, &_consistentSfxSource, &_musicSource}) {
        if (*source) continue;
        engine::AudioSource* made = gameObject().AddComponent<engine::AudioSource>();
        made->playOnAwake = false;
        *source = made;
    }
    _customSources.clear();
    ApplyVolumes();
    // Has to come after ApplyVolumes, which has just set this source to the full music level;
    // ChangeMusic fades in from whatever volume it finds.
    _musicSource->SetVolume(0);  // the first track fades in
    _sceneLoadedSubscription = gameObject().world().Scenes().sceneLoaded.Subscribe(
        [this](const engine::Scene& scene, engine::LoadSceneMode) { OnSceneLoaded(scene.name); });
}

void SoundManager::OnDestroy() {
    // The handler captures `this`, so it must not stay subscribed once the manager is gone.
    gameObject().world().Scenes().sceneLoaded.Unsubscribe(_sceneLoadedSubscription);
    for (auto& [id, source] : _customSources) {
        if (source) engine::GameObject::Destroy(&source->gameObject());
    }
    _customSources.clear();
}

float SoundManager::SfxVolume() const {
    return engine::Prefs::GetFloat(kSfxVolumeKey, 1.0f);
}
float SoundManager::MusicVolume() const {
    return engine::Prefs::GetFloat(kMusicVolumeKey, 1.0f);
}

void SoundManager::SetSfxVolume(float value) {
    if (!IsVolume(value)) return;
    engine::Prefs::SetFloat(kSfxVolumeKey, value);
    ApplyVolumes();
}

void SoundManager::SetMusicVolume(float value) {
    if (!IsVolume(value)) return;
    engine::Prefs::SetFloat(kMusicVolumeKey, value);
    ApplyVolumes();
}

void SoundManager::ChangeVolume(SoundType soundType, float value) {
    if (!IsVolume(value)) return;
    if (soundType == SoundType::Music)
        SetMusicVolume(value);
    else
        SetSfxVolume(value);
}

void SoundManager::OnApplicationPause(bool paused) {
    // Set before ApplyVolumes, because MusicLevel reads the flag: a music volume of 0.8 becomes
    // 0.8 * 0.3 = 0.24 while paused and 0.8 again afterwards.
    _ducked = paused;
    ApplyVolumes();
}

void SoundManager::ApplyVolumes() {
    const float sfx = SfxVolume();
    if (_sfxSource) _sfxSource->SetVolume(sfx);
    if (_consistentSfxSource) _consistentSfxSource->SetVolume(sfx);
    if (_musicSource) _musicSource->SetVolume(MusicLevel());
    for (auto& [id, source] : _customSources) {
        if (source) source->SetVolume(sfx);
    }
}

void SoundManager::PlaySFX(const engine::AudioClipPtr& sfxSound, float volumeScale) {
    if (sfxSound && _sfxSource) _sfxSource->PlayOneShot(sfxSound, volumeScale);
}

void SoundManager::PlaySFXСonsistently(const engine::AudioClipPtr& breakSound) {
    // Tested before the clip is assigned, so a sound still playing keeps its own clip.
    if (!_consistentSfxSource || _consistentSfxSource->isPlaying()) return;
    _consistentSfxSource->clip = breakSound;
    _consistentSfxSource->Play();
}

void SoundManager::PlayButtonClick() {
    PlaySFX(_buttonClickSound);
}

// A scene found in neither list leaves the current music alone; one found in both counts as a menu
// scene.
void SoundManager::OnSceneLoaded(const std::string& sceneName) {
    if (ListHolds(_menuScenesList, sceneName))
        PlayGroupMusic(_menuMusicList);
    else if (ListHolds(_levelsScenesList, sceneName))
        PlayGroupMusic(_levelsMusicList);
}

void SoundManager::PlayGroupMusic(const std::vector<engine::AudioClipPtr>& musicList) {
    // A track of the same group goes on uninterrupted from one scene to the next.
    if (!_musicSource || ListHolds(musicList, _musicSource->clip)) return;
    if (musicList.empty()) return;  // nothing to play for this group: the current track goes on
    PlayMusic(musicList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(musicList.size())))]);
}

void SoundManager::PlayMusic(const engine::AudioClipPtr& music) {
    if (!_musicSource) return;
    if (!music) {
        _musicSource->Stop();
        _musicSource->clip = nullptr;
        return;
    }
    // Two fades must not drive the same volume at once, so the running one is stopped first. The
    // new one carries on from the volume the old one had reached.
    StopRoutine(_changeMusicRoutine);
    _nextMusicSamples = music->Preload();
    _changeMusicRoutine = StartRoutine(ChangeMusic(music));
}

// Takes `music` by value because the routine lives on across frames, when a reference to the
// caller's pointer could dangle. If nothing is playing, the fade-out is skipped and the new track
// starts at the current volume, which is 0 for the first one.
engine::Routine SoundManager::ChangeMusic(engine::AudioClipPtr music) {
    // Game time: a pause holds the fade where it is.
    if (_musicSource->isPlaying()) {
        // At 60 frames a second each step is 2.0 / 60, about 0.033, so a track at full volume
        // takes some 30 frames to fall silent.
        while (_musicSource->volume() > 0) {
            _musicSource->SetVolume(
                engine::MoveTowards(_musicSource->volume(), 0, kMusicFadeSpeed * engine::Time::deltaTime()));
            co_await engine::WaitFrame{};
        }
    }
    _musicSource->clip = music;
    _musicSource->Play();
    _nextMusicSamples.reset();  // the voice holds them now
    // MusicLevel is read again at each step. A volume change or a pause during the fade-in sets
    // the source straight to the new level through ApplyVolumes, and the loop then ends.
    while (_musicSource->volume() < MusicLevel()) {
        _musicSource->SetVolume(engine::MoveTowards(_musicSource->volume(), MusicLevel(),
                                                    kMusicFadeSpeed * engine::Time::deltaTime()));
        co_await engine::WaitFrame{};
    }
}

engine::AudioSource* SoundManager::CreateCustomSource(const std::string& id) {
    // An entry whose reference has become empty does not count as found: a new source is made, and
    // the assignment below replaces the stale entry.
    if (auto it = _customSources.find(id); it != _customSources.end() && it->second) return it->second.Get();
    engine::GameObject* holder = engine::GameObject::Create("AudioSource_" + id);
    holder->SetParent(&gameObject(), false);
    holder->transform().SetLocalPosition({0, 0, 0});
    engine::AudioSource* source = holder->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    // Starts at the current effects volume; later changes reach it through ApplyVolumes, which
    // walks the map.
    source->SetVolume(SfxVolume());
    _customSources[id] = source;
    return source;
}

void SoundManager::RemoveCustomSource(const std::string& id) {
    auto it = _customSources.find(id);
    if (it == _customSources.end()) return;
    // Read before the erase, which invalidates `it`.
    engine::AudioSource* source = it->second.Get();
    _customSources.erase(it);
    if (!source) return;
    // Switched off first, so the source is inactive whether or not Destroy takes effect at once.
    source->gameObject().SetActive(false);
    engine::GameObject::Destroy(&source->gameObject());
}
