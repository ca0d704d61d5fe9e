// The sound manager: music by scene group with fades on game time, the two stored volumes, effects
// that must not overlap, and the named extra sources.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/prefs.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/shell/sound_manager.h"

namespace {

// A silent 8-bit mono WAV of the given length.
void WriteWav(const std::filesystem::path& file, float seconds) {
    // The length becomes a byte count directly, since one mono 8-bit sample is one byte: 0.1 s
    // gives 800 bytes and 30 s gives 240000.
    const std::uint32_t rate = 8000;
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    // Numbers go out in the host's byte order, which is what a RIFF file expects on a
    // little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and
    // 8 of the data header make 36, plus the samples.
    u32(36 + frames);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate);  // bytes per second
    u16(1);     // block align
    u16(8);     // bits
    out.write("data", 4);
    u32(frames);
    // 8-bit PCM is unsigned, so silence is the midpoint 128; a buffer of zeros would sit at the
    // lowest level instead.
    std::vector<char> silence(frames, static_cast<char>(128));
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

// A temporary folder that goes away with the test program.
struct ScratchFolder {
    std::filesystem::path path;
    // The process id in the name keeps test programs running side by side out of each other's
    // folder.
    explicit ScratchFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        // With an error code the removal reports failure without throwing, which matters because
        // an exception leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The test clips live in a private asset root of their own.
void EnsureTestSounds() {
    // SetUp calls this before each test, but the files and the asset root outlive a single test,
    // so the work is done once per process.
    static bool made = false;
    if (made) return;
    made = true;
    // Being static, the folder stays until the program exits; a plain local would delete the clips
    // as soon as this function returned.
    static ScratchFolder scratch("voltrover-shell-sounds");
    const std::filesystem::path& root = scratch.path;
    std::filesystem::create_directories(root / "sounds");
    WriteWav(root / "sounds/shell_click.wav", 0.1f);
    // The music lasts far longer than the few seconds a test steps through, so a track that stops
    // was stopped by the manager and did not simply run out.
    WriteWav(root / "sounds/shell_menu_1.wav", 30);
    WriteWav(root / "sounds/shell_menu_2.wav", 30);
    WriteWav(root / "sounds/shell_level_1.wav", 30);
    // One second is 8 frames of 0.125 s, short enough for a test to play the clip to its end.
    WriteWav(root / "sounds/shell_break_a.wav", 1);
    WriteWav(root / "sounds/shell_break_b.wav", 1);
    engine::Resources::AddRoot(root.string());
}

// Loads a scene that holds a sound manager and drives it frame by frame. The two pointers are
// borrowed from objects in the world and are set in SetUp; the tests go on using them after
// loading other scenes, so they rely on the manager and its sources surviving a scene change.
class SoundManagerTest : public ::testing::Test {
protected:
    // Exact binary fractions: 2 units a second over 0.125 s frames is a step of 0.25.
    static constexpr float kDt = 0.125f;

    engine::World world;
    SoundManager* sound = nullptr;
    engine::AudioSource* music = nullptr;

    // The order matters: the clips must be on disk and their root registered before the scene
    // loads, and the stored volumes of an earlier test must be gone before the manager starts.
    void SetUp() override {
        EnsureTestSounds();
        engine::Prefs::DeleteAll();
        world.Scenes().LoadSceneNow("shell_sound");
        sound = SoundManager::Instance();
        music = sound->gameObject().FindChild("Music")->GetComponent<engine::AudioSource>();
        Step();
    }
    // GoogleTest calls this before it destroys the fixture, so the world and its sources still
    // exist while the audio system shuts down.
    void TearDown() override { engine::AudioSystem::Shutdown(); }

    // One frame as the host runs it: the world, then the audio clock.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step(kDt);
            engine::AudioSystem::Update(kDt);
        }
    }
    // The child and its audio source must exist, because the lookup result is used without a
    // check.
    engine::AudioSource* Child(const char* name) {
        return sound->gameObject().FindChild(name)->GetComponent<engine::AudioSource>();
    }
    // An empty string stands for no clip, so tests can compare names without testing the pointer
    // first.
    std::string MusicClip() const { return music->clip ? music->clip->path() : ""; }
    // A menu track playing at full volume.
    void StartMenuMusic() {
        world.Scenes().LoadSceneNow("shell_menu_a");
        // The fade-in needs the load and three frames to reach 1.0; eight frames leave a margin.
        Step(8);
        ASSERT_TRUE(music->isPlaying());
        ASSERT_FLOAT_EQ(music->volume(), 1.0f);
    }
};

// The load itself takes the first fade step, so the volume already reads 0.25 before another frame
// has run. The last value repeats 1.0 to show that the rise stops there.
TEST_F(SoundManagerTest, SilentAtStartThenTheFirstMenuTrackFadesIn) {
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
    EXPECT_FALSE(music->isPlaying());
    world.Scenes().LoadSceneNow("shell_menu_a");
    EXPECT_TRUE(music->isPlaying());
    // The menu has two tracks and either may be chosen, so the test checks just the start of the
    // path.
    EXPECT_EQ(MusicClip().rfind("sounds/shell_menu_", 0), 0u) << MusicClip();
    std::vector<float> volumes{music->volume()};
    for (int i = 0; i < 4; ++i) {
        Step();
        volumes.push_back(music->volume());
    }
    EXPECT_EQ(volumes, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));
}

TEST_F(SoundManagerTest, TrackGoesOnAcrossScenesOfTheSameGroup) {
    StartMenuMusic();
    const std::string track = MusicClip();
    const float position = music->time();
    world.Scenes().LoadSceneNow("shell_menu_b");
    Step();
    EXPECT_EQ(MusicClip(), track);
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);
    // About a second has been played by now, while a restarted track would read no more than the
    // one frame since the load.
    EXPECT_GT(music->time(), position);  // not restarted
}

TEST_F(SoundManagerTest, SceneOutsideBothListsChangesNothing) {
    StartMenuMusic();
    const std::string track = MusicClip();
    world.Scenes().LoadSceneNow("shell_loading");
    // Had a fade-out begun, the volume would be 0.75 after the load and 0 after these three
    // frames.
    Step(3);
    EXPECT_EQ(MusicClip(), track);
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);
    EXPECT_TRUE(music->isPlaying());
}

// The index into the volumes is the frame number, with 0 for the state right after the load.
struct GroupChangeCase {
    float musicVolume;
    std::vector<float> volumes;  // after the load, then after each frame
    int switchFrame;             // the frame in which the level track takes over
};
// GoogleTest finds this by argument lookup and uses it to show the parameter in its messages.
void PrintTo(const GroupChangeCase& c, std::ostream* os) {
    *os << "music volume " << c.musicVolume;
}

class SoundGroupChange : public SoundManagerTest, public ::testing::WithParamInterface<GroupChangeCase> {};

// With volume 1.0 the load gives 0.75 and frames 1 to 3 give 0.5, 0.25 and 0. The old clip is
// still set in that silent frame; frame 4 swaps it and already takes the first step up to 0.25.
TEST_P(SoundGroupChange, FadesOutAtTwoUnitsASecondThenFadesTheLevelTrackIn) {
    StartMenuMusic();
    const std::string menuTrack = MusicClip();
    sound->SetMusicVolume(GetParam().musicVolume);
    world.Scenes().LoadSceneNow("shell_level");
    std::vector<float> volumes{music->volume()};
    int switchFrame = -1;
    for (int frame = 1; frame < static_cast<int>(GetParam().volumes.size()); ++frame) {
        Step();
        volumes.push_back(music->volume());
        // Keeps the first frame with another clip; later frames must not overwrite it.
        if (switchFrame < 0 && MusicClip() != menuTrack) switchFrame = frame;
    }
    EXPECT_EQ(volumes, GetParam().volumes);
    EXPECT_EQ(switchFrame, GetParam().switchFrame);
    EXPECT_EQ(MusicClip(), "sounds/shell_level_1.wav");
    EXPECT_TRUE(music->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, SoundGroupChange,
    ::testing::Values(
        // From volume 1 the fade-out takes half a second (four 0.125 s steps, the first at once).
        GroupChangeCase{1.0f, {0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}, 4},
        // The new track rises only as far as the music volume.
        GroupChangeCase{0.5f, {0.25f, 0.0f, 0.25f, 0.5f, 0.5f}, 2}));

TEST_F(SoundManagerTest, MusicChangeStandsStillWhilePaused) {
    StartMenuMusic();
    const std::string menuTrack = MusicClip();
    engine::Time::SetTimeScale(0);
    // The load takes a fade step at once, so a paused frame has to come before it for the volume
    // to hold at 1.0.
    Step();
    world.Scenes().LoadSceneNow("shell_level");
    Step(10);
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);
    EXPECT_EQ(MusicClip(), menuTrack);
    engine::Time::SetTimeScale(1);
    // One running frame brings the first step down, which shows that the change was held back and
    // not lost.
    Step();
    EXPECT_FLOAT_EQ(music->volume(), 0.75f);
}

// No frame runs between the call and the checks, so the stop has to be immediate and without a
// fade.
TEST_F(SoundManagerTest, EmptyMusicStopsTheTrack) {
    StartMenuMusic();
    sound->PlayMusic(nullptr);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->clip, nullptr);
}

TEST_F(SoundManagerTest, VolumesOutsideZeroToOneAreIgnored) {
    StartMenuMusic();
    engine::AudioSource* sfx = Child("Sfx");
    engine::AudioSource* custom = sound->CreateCustomSource("car_engine");
    // NaN compares false with everything, so a range check that looks for values below 0 or above
    // 1 would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float bad : {1.5f, -0.1f, nan}) {
        sound->ChangeVolume(SoundType::Music, bad);
        sound->ChangeVolume(SoundType::Sfx, bad);
        sound->SetMusicVolume(bad);
        sound->SetSfxVolume(bad);
        // SetUp cleared the preferences, so a key found here could come only from a rejected
        // value.
        EXPECT_FALSE(engine::Prefs::HasKey("MusicVolume")) << bad;
        EXPECT_FALSE(engine::Prefs::HasKey("SfxVolume")) << bad;
        EXPECT_FLOAT_EQ(music->volume(), 1.0f) << bad;
        EXPECT_FLOAT_EQ(sfx->volume(), 1.0f) << bad;
    }

    sound->ChangeVolume(SoundType::Music, 0.5f);
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);  // at once, no fade
    // The default of -1 is no valid volume, so a missing key cannot pass for a stored one.
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("MusicVolume", -1), 0.5f);
    EXPECT_FLOAT_EQ(sfx->volume(), 1.0f);

    // The effects volume reaches the two effect sources and the custom one, while the music keeps
    // its 0.5.
    sound->ChangeVolume(SoundType::Sfx, 0.25f);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("SfxVolume", -1), 0.25f);
    EXPECT_FLOAT_EQ(sfx->volume(), 0.25f);
    EXPECT_FLOAT_EQ(Child("Consistent")->volume(), 0.25f);
    EXPECT_FLOAT_EQ(custom->volume(), 0.25f);
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);
    EXPECT_FLOAT_EQ(sound->SfxVolume(), 0.25f);
    EXPECT_FLOAT_EQ(sound->MusicVolume(), 0.5f);
}

// The second clip is dropped, not queued: once the first has ended the source is silent until the
// effect is asked for again. The first clip lasts 8 frames and the test steps 2 + 9.
TEST_F(SoundManagerTest, ConsistentEffectIsDroppedWhileThePreviousOnePlays) {
    auto first = engine::AudioClip::Load("sounds/shell_break_a.wav");
    auto second = engine::AudioClip::Load("sounds/shell_break_b.wav");
    engine::AudioSource* consistent = Child("Consistent");
    sound->PlaySFXСonsistently(first);
    Step(2);
    const float position = consistent->time();
    sound->PlaySFXСonsistently(second);
    EXPECT_EQ(consistent->clip, first);
    EXPECT_FLOAT_EQ(consistent->time(), position);
    Step(9);  // past the first clip's one second
    ASSERT_FALSE(consistent->isPlaying());
    sound->PlaySFXСonsistently(second);
    EXPECT_EQ(consistent->clip, second);
    EXPECT_TRUE(consistent->isPlaying());
}

TEST_F(SoundManagerTest, OneShotEffectsOverlapAndTheClickUsesTheEffectsSource) {
    auto clip = engine::AudioClip::Load("sounds/shell_break_a.wav");
    sound->PlaySFX(clip);
    sound->PlaySFX(clip);
    sound->PlaySFX(nullptr);
    sound->PlayButtonClick();
    // Two clips and the click make three, and the null clip adds nothing. The count is taken
    // before any frame runs, so none of them can have ended.
    EXPECT_EQ(Child("Sfx")->playingOneShots(), 3);
}

// A new source starts at the current effects volume, here 0.5. Asking again for the same id
// returns the same object and keeps the 0.2 set on it directly.
TEST_F(SoundManagerTest, CustomSourceIsMadeOnceAsAChildAndOutlivesSceneChanges) {
    sound->SetSfxVolume(0.5f);
    engine::AudioSource* engineSound = sound->CreateCustomSource("car_engine");
    ASSERT_NE(engineSound, nullptr);
    EXPECT_EQ(engineSound->gameObject().name(), "AudioSource_car_engine");
    EXPECT_EQ(engineSound->gameObject().parent(), &sound->gameObject());
    EXPECT_FLOAT_EQ(engineSound->volume(), 0.5f);
    engineSound->SetVolume(0.2f);
    EXPECT_EQ(sound->CreateCustomSource("car_engine"), engineSound);
    EXPECT_FLOAT_EQ(engineSound->volume(), 0.2f);  // a known id comes back unchanged

    world.Scenes().LoadSceneNow("shell_level");
    Step();
    EXPECT_EQ(sound->gameObject().FindChild("AudioSource_car_engine"), &engineSound->gameObject());

    sound->RemoveCustomSource("car_engine");
    sound->RemoveCustomSource("never_made");
    // The child is looked for after a frame, so the test does not demand that it vanish within the
    // call. Removing an id that was never made must simply do nothing.
    Step();
    EXPECT_EQ(sound->gameObject().FindChild("AudioSource_car_engine"), nullptr);
    EXPECT_NE(sound->CreateCustomSource("car_engine"), nullptr);
}

// Runs without the fixture and its scene, so Instance has to build the manager and its three
// sources by itself. The click and the scene load have no result to compare; they must just get
// through with nothing configured.
TEST(SoundManagerOnDemand, WorksWithoutListsOrSources) {
    engine::World world;
    world.Scenes().CreateEmptyScene("start");
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->gameObject().name(), "SoundManager");
    EXPECT_EQ(SoundManager::Instance(), sound);
    EXPECT_EQ(sound->gameObject().GetComponents<engine::AudioSource>().size(), 3u);
    sound->PlayButtonClick();
    world.Scenes().LoadSceneNow("shell_menu_a");
    world.Step(0.1f);
    EXPECT_EQ(SoundManager::Instance(), sound);
}

}  // namespace
