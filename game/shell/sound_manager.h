#pragma once
// The game's one owner of sound, kept across scene changes: the music of the current scene group
// (menus or levels) with a fade between tracks, one-shot effects and the button click, the two user
// volumes in the preference store, and named extra sources for sounds that other components drive
// themselves (the rover's engine loop).
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/shell/sound_type.h"

class SoundManager : public engine::Component {
    VR_COMPONENT(SoundManager)
public:
    // The registered manager; without one, a new object "SoundManager" is made to hold it.
    static SoundManager* Instance();

    // The stored volumes, 0 to 1 (1 until the player changes them). Values outside are ignored.
    float SfxVolume() const;
    void SetSfxVolume(float value);
    float MusicVolume() const;
    void SetMusicVolume(float value);
    void ChangeVolume(SoundType soundType, float value);

    // Overlapping one-shot effect, at `volumeScale` of the effects volume; an empty clip is ignored.
    void PlaySFX(const engine::AudioClipPtr& sfxSound, float volumeScale = 1);
    // An effect that never overlaps its own kind: dropped while the previous one still plays. (The
    // letter after "PlaySFX" is the Cyrillic capital Es; the name has always been spelled so.)
    void PlaySFXСonsistently(const engine::AudioClipPtr& breakSound);
    void PlayButtonClick();
    // Fades the current track out and `music` in; an empty clip stops the music.
    void PlayMusic(const engine::AudioClipPtr& music);

    // The source for `id` on its own child object "AudioSource_<id>", made once and then reused.
    engine::AudioSource* CreateCustomSource(const std::string& id);
    void RemoveCustomSource(const std::string& id);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    // In the background the music ducks; it comes back up when the game does.
    void OnApplicationPause(bool paused) override;
    static constexpr float kDuckedMusic = 0.3f;  // of the player's music volume
    void OnDestroy() override;

private:
    void OnSceneLoaded(const std::string& sceneName);
    void PlayGroupMusic(const std::vector<engine::AudioClipPtr>& musicList);
    engine::Routine ChangeMusic(engine::AudioClipPtr music);
    void ApplyVolumes();
    float MusicLevel() const { return MusicVolume() * (_ducked ? kDuckedMusic : 1.0f); }
    bool _ducked = false;
    static engine::Ref<SoundManager>& Registered();

    engine::Ref<engine::AudioSource> _sfxSource;
    engine::Ref<engine::AudioSource> _consistentSfxSource;
    engine::Ref<engine::AudioSource> _musicSource;
    engine::AudioClipPtr _buttonClickSound;
    std::vector<std::string> _menuScenesList;
    std::vector<engine::AudioClipPtr> _menuMusicList;
    std::vector<std::string> _levelsScenesList;
    std::vector<engine::AudioClipPtr> _levelsMusicList;

    std::map<std::string, engine::Ref<engine::AudioSource>> _customSources;
    engine::RoutineHandle _changeMusicRoutine = 0;
    // The next track's samples, decoded when its scene loads (the loader still covers the screen) and
    // held until the fade starts it, so no track is decoded during play. A streamed track holds
    // nothing here: it opens its file when it starts, and the track it follows is the only one in
    // memory while it fades out.
    engine::ClipSamples _nextMusicSamples;
    engine::Subscription _sceneLoadedSubscription = 0;
};
