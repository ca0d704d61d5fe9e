// Audio sources on the silent backend: play state and timing as a device would have them.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sound_file_length.h"
#include "engine/audio/voice_pool.h"
#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
using engine::GameObject;

namespace {

// Plays small generated WAV files through AudioSource on the silent backend and checks state,
// position and voice counts. Playback moves on by the seconds handed to AudioSystem::Update, so a
// test picks its moments exactly and waits for nothing. The fixture writes the files once, then
// gives each test a fresh world, two loaded clips and a source with the half-second clip. One test
// stands apart and reads an Ogg Vorbis length from pages built in memory.
void PutLittleEndian(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A 16-bit PCM WAV of a quiet saw wave, written under a folder that is added to the asset roots.
void WriteWav(const std::string& name, int frames, int rate, int channels) {
    const std::string folder = engine::DataFolder::Path() + "/audio_source_test";
    engine::MakeFolders(folder + "/sounds_test");
    engine::Resources::AddRoot(folder);
    // Two bytes for each 16-bit sample: 22050 mono frames make 44100 bytes.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * channels * 2);
    std::vector<char> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, then the samples.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, static_cast<std::uint32_t>(channels), 2);
    PutLittleEndian(out, static_cast<std::uint32_t>(rate), 4);
    PutLittleEndian(out, static_cast<std::uint32_t>(rate * channels * 2), 4);
    PutLittleEndian(out, static_cast<std::uint32_t>(channels * 2), 2);
    PutLittleEndian(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLittleEndian(out, dataBytes, 4);
    // Counts samples, not frames, so the two sides of a stereo frame get neighbouring values. The
    // wave rises from 0 to 3980 and starts over.
    for (int i = 0; i < frames * channels; ++i)
        PutLittleEndian(out, static_cast<std::uint32_t>((i % 200) * 20), 2);
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test loads it. Binary mode keeps the bytes as they are.
    std::ofstream(folder + "/sounds_test/" + name, std::ios::binary)
        .write(out.data(), static_cast<std::streamsize>(out.size()));
}

class SilentAudio : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Length is frames over rate: 22050 / 44100 is 0.5 s, 11025 / 44100 is 0.25 s, and 11025 /
        // 22050 is 0.5 s again.
        WriteWav("half.wav", 22050, 44100, 1);
        WriteWav("stereo_quarter.wav", 11025, 44100, 2);
        WriteWav("slow_half.wav", 11025, 22050, 1);
    }
    void SetUp() override {
        AudioSystem::Init(true);
        half = AudioClip::Load("sounds_test/half.wav");
        quarter = AudioClip::Load("sounds_test/stereo_quarter.wav");
        // A fatal failure here keeps the test body from running with null clips.
        ASSERT_TRUE(half && quarter);
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->clip = half;
    }
    // The listener's volume is static and outlives the world, so a test that changes it would
    // otherwise quieten the next one.
    void TearDown() override { engine::AudioListener::SetVolume(1); }

    engine::World world;
    engine::AudioClipPtr half, quarter;
    AudioSource* source = nullptr;
};

TEST_F(SilentAudio, ClipLengthComesFromTheFile) {
    EXPECT_TRUE(AudioSystem::silent());
    EXPECT_FLOAT_EQ(half->length(), 0.5f);
    EXPECT_FLOAT_EQ(quarter->length(), 0.25f);
    EXPECT_FLOAT_EQ(AudioClip::Load("sounds_test/slow_half.wav")->length(), 0.5f);
    EXPECT_EQ(AudioClip::Load("sounds_test/half.wav"), half);  // cached

    engine::LogCapture log;
    EXPECT_EQ(AudioClip::Load("sounds_test/missing.wav"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No sound at \"sounds_test/missing.wav\""));
    std::ofstream(engine::DataFolder::Path() + "/audio_source_test/sounds_test/noise.wav") << "not a sound";
    EXPECT_EQ(AudioClip::Load("sounds_test/noise.wav"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"sounds_test/noise.wav\" could not be read"));
}

TEST(SoundFileLength, OggVorbisLengthIsTheLastGranuleOverTheRate) {
    // Lays out one Ogg page: granule and serial in little-endian order, then a segment table with
    // at most one entry. That entry is a single byte, so a packet must stay under 255 bytes.
    auto page = [](std::string& out, std::uint64_t granule, std::uint32_t serial, std::string_view packet) {
        out += "OggS";
        out += '\0';
        out += '\0';
        for (int i = 0; i < 8; ++i) out += static_cast<char>((granule >> (8 * i)) & 0xff);
        for (int i = 0; i < 4; ++i) out += static_cast<char>((serial >> (8 * i)) & 0xff);
        out += std::string(8, '\0');  // sequence number and checksum
        out += static_cast<char>(packet.empty() ? 0 : 1);
        if (!packet.empty()) out += static_cast<char>(packet.size());
        out += packet;
    };
    std::string header = "\x01vorbis";
    header += std::string(4, '\0');            // version
    header += '\x02';                          // channels
    // The explicit length keeps the two zero bytes, at which a plain literal would end. 0x44 +
    // 0xac * 256 is 44100.
    header += std::string("\x44\xac\0\0", 4);  // 44100 Hz
    header += std::string(14, '\0');
    std::string file;
    page(file, 0, 7, header);
    // 132300 granules at 44100 Hz are the 3 seconds expected below. The two pages after it must
    // not count, though both carry larger granules.
    page(file, 44100 * 3, 7, "audio");
    page(file, ~std::uint64_t{0}, 7, "");  // a page on which no packet ends
    page(file, 999999, 8, "");             // another stream's page
    // A missing length becomes -1 and fails the comparison instead of throwing.
    EXPECT_FLOAT_EQ(engine::OggVorbisLength(file).value_or(-1), 3.0f);
    EXPECT_FALSE(engine::OggVorbisLength("OggS but nothing more").has_value());
}

TEST_F(SilentAudio, PlayLastsTheClipsLengthUnlessItLoops) {
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    AudioSystem::Update(0.3f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.3f, 1e-5f);
    // 0.3 + 0.2 reaches the clip's 0.5 s, so playback ends and the position returns to zero.
    AudioSystem::Update(0.2f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);

    source->loop = true;
    source->Play();
    // Four steps make 1.2 s, two full rounds of 0.5 s and 0.2 s into the third.
    for (int i = 0; i < 4; ++i) AudioSystem::Update(0.3f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-5f);
    source->loop = false;  // a loop switched off plays out its round
    // 0.2 + 0.25 is 0.45, still inside the round. The next 0.1 passes 0.5 and ends it.
    AudioSystem::Update(0.25f);
    EXPECT_TRUE(source->isPlaying());
    AudioSystem::Update(0.1f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentAudio, PitchSpeedsTheClockUp) {
    source->SetPitch(2);
    source->Play();
    // At pitch 2 the position moves 0.4 s in 0.2 s, and 0.05 s more uses up the last 0.1 s of the
    // clip.
    AudioSystem::Update(0.2f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.4f, 1e-5f);
    AudioSystem::Update(0.05f);
    EXPECT_FALSE(source->isPlaying());
    source->SetPitch(-1);
    EXPECT_EQ(source->pitch(), 0.0f);
}

TEST_F(SilentAudio, PauseHoldsThePlaceAndStopEndsEverything) {
    source->Play();
    AudioSystem::Update(0.1f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // Longer than the whole clip, so a pause that let the clock run would show.
    AudioSystem::Update(1.0f);
    EXPECT_NEAR(source->time(), 0.1f, 1e-5f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    AudioSystem::Update(0.3f);
    EXPECT_NEAR(source->time(), 0.4f, 1e-5f);
    source->Play();  // from the start again
    EXPECT_EQ(source->time(), 0.0f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(SilentAudio, OneShotsOverlapTheClipAndEachOther) {
    source->loop = true;
    source->Play();
    source->PlayOneShot(half, 0.5f);
    AudioSystem::Update(0.2f);
    source->PlayOneShot(quarter);
    source->PlayOneShot(quarter);
    // The looping clip is not counted among the one-shots.
    EXPECT_EQ(source->playingOneShots(), 3);
    EXPECT_TRUE(source->isPlaying());
    // 0.45 s in, the first one-shot still has 0.05 s to go, while the quarters have had their full
    // 0.25 s.
    AudioSystem::Update(0.25f);  // the quarters are over, the half goes on
    EXPECT_EQ(source->playingOneShots(), 1);
    // At 0.55 s the half is over too, and the loop has wrapped to 0.05.
    AudioSystem::Update(0.1f);
    EXPECT_EQ(source->playingOneShots(), 0);
    EXPECT_TRUE(source->isPlaying());  // the loop was never disturbed
    EXPECT_NEAR(source->time(), 0.05f, 1e-5f);

    source->PlayOneShot(half);
    source->Stop();
    EXPECT_EQ(source->playingOneShots(), 0);
    engine::LogCapture log;
    source->PlayOneShot(nullptr);
    EXPECT_EQ(source->playingOneShots(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "without a clip"));
}

TEST_F(SilentAudio, VolumesAreHeldBetweenZeroAndOne) {
    struct Case {
        float set, expected;
    };
    for (Case c : {Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.4f, 0.4f}}) {
        source->SetVolume(c.set);
        EXPECT_FLOAT_EQ(source->volume(), c.expected) << c.set;
        engine::AudioListener::SetVolume(c.set);
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), c.expected) << c.set;
    }
    // The last case left the volume at 0.4, so the zero can only come from mute.
    source->mute = true;
    EXPECT_EQ(source->effectiveVolume(), 0.0f);

    // Values written in a scene file go through the same limits.
    GameObject* placed = GameObject::Create("Placed");
    // Kept inactive until the fields are read, so playOnAwake is already false when the object is
    // activated.
    placed->SetActive(false);
    auto* fromFile = placed->AddComponent<AudioSource>();
    nlohmann::json fields = {
        {"clip", "sounds_test/half.wav"}, {"volume", 3}, {"pitch", -2}, {"playOnAwake", false}};
    engine::LoadContext ctx;
    engine::FieldVisitor visitor(fields, ctx);
    fromFile->Fields(visitor);
    placed->SetActive(true);
    EXPECT_EQ(fromFile->clip, half);
    EXPECT_FLOAT_EQ(fromFile->volume(), 1.0f);
    EXPECT_FLOAT_EQ(fromFile->pitch(), 0.0f);
    EXPECT_FALSE(fromFile->isPlaying());
}

TEST_F(SilentAudio, PlayOnAwakeStartsWithTheObjectAndDeactivationStops) {
    GameObject* object = GameObject::Create("Jukebox");
    // The clip and loop must be set before activation, because activation is what starts the
    // sound.
    object->SetActive(false);
    auto* jukebox = object->AddComponent<AudioSource>();
    jukebox->clip = half;
    jukebox->loop = true;
    object->SetActive(true);
    EXPECT_TRUE(jukebox->isPlaying());
    jukebox->PlayOneShot(quarter);
    object->SetActive(false);
    EXPECT_FALSE(jukebox->isPlaying());
    EXPECT_EQ(jukebox->playingOneShots(), 0);
    // Only the clip starts again, not the one-shot, so the jukebox holds a single voice when it is
    // destroyed below.
    object->SetActive(true);
    EXPECT_TRUE(jukebox->isPlaying());
    // A destroyed source lets its voices go.
    const int before = engine::VoicePool::Instance().ActiveCount();
    GameObject::Destroy(object);
    // The count is read after a step of the world, which carries the destruction through.
    world.Step(0.02f);
    EXPECT_EQ(engine::VoicePool::Instance().ActiveCount(), before - 1);
}

TEST_F(SilentAudio, WhenEveryVoiceIsBusyNewSoundsAreDroppedWithOneWarning) {
    engine::LogCapture log;
    // Three more than there are voices: the extra ones are dropped, and the three refusals
    // together log one warning.
    for (int i = 0; i < engine::kAudioVoices + 3; ++i) source->PlayOneShot(quarter);
    EXPECT_EQ(source->playingOneShots(), engine::kAudioVoices);
    EXPECT_EQ(log.Count("voices are busy"), 1);
    // Longer than the quarter-second clip, so all voices are free again and a new sound gets one.
    AudioSystem::Update(0.3f);
    source->PlayOneShot(quarter);
    EXPECT_EQ(source->playingOneShots(), 1);
}

}  // namespace
