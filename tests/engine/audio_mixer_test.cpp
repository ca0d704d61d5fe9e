// The device path: resampling a voice for the mixer, and SDL_mixer opened on the dummy driver.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer_output.h"
#include "engine/audio/voice_stream.h"
#include "engine/core/data_folder.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

namespace {

std::vector<std::int16_t> Render(engine::VoiceStream& stream, int frames, int channels) {
    std::vector<std::int16_t> out(static_cast<size_t>(frames * channels), 99);
    stream.Render(out.data(), frames, channels);
    return out;
}

TEST(VoiceStream, ResamplesByItsStepAndFeedsAMonoClipToBothSides) {
    const std::vector<std::int16_t> clip = {0, 1000, 2000, 3000};
    engine::VoiceStream stream;
    stream.Reset(clip.data(), 4, 1, 0.5f, false);
    EXPECT_EQ(Render(stream, 4, 2), (std::vector<std::int16_t>{0, 0, 500, 500, 1000, 1000, 1500, 1500}));
    EXPECT_FALSE(stream.finished());
    stream.SetStep(2.0f);  // the pitch goes up while it plays
    // From frame 2: 2000, then 3000 held at the end, then silence past it.
    EXPECT_EQ(Render(stream, 3, 1), (std::vector<std::int16_t>{2000, 0, 0}));
    EXPECT_TRUE(stream.finished());
}

TEST(VoiceStream, LoopingWrapsAndBlendsTheLastFrameIntoTheFirst) {
    const std::vector<std::int16_t> clip = {0, 1000, 2000, 3000};
    engine::VoiceStream stream;
    stream.Reset(clip.data(), 4, 1, 1.0f, true);
    EXPECT_EQ(Render(stream, 6, 1), (std::vector<std::int16_t>{0, 1000, 2000, 3000, 0, 1000}));
    stream.Reset(clip.data(), 4, 1, 0.5f, true);
    auto out = Render(stream, 9, 1);
    EXPECT_EQ(out[7], 1500);  // halfway from the last frame back to the first
    EXPECT_EQ(out[8], 0);
    EXPECT_FALSE(stream.finished());

    const std::vector<std::int16_t> stereo = {10, -10, 20, -20};
    stream.Reset(stereo.data(), 2, 2, 1.0f, false);
    EXPECT_EQ(Render(stream, 3, 2), (std::vector<std::int16_t>{10, -10, 20, -20, 0, 0}));
}

// A 16-bit PCM WAV of `frames` frames; the channels of a frame are (i % 50) * 200 and its negative.
void WriteTone(const std::string& file, int frames, int channels = 1, int rate = 22050) {
    auto put = [](std::ofstream& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    const int bytes = frames * channels * 2;
    std::ofstream out(file, std::ios::binary);
    out << "RIFF";
    put(out, 36 + bytes, 4);
    out << "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2);
    put(out, channels, 2);
    put(out, rate, 4);
    put(out, rate * channels * 2, 4);
    put(out, channels * 2, 2);
    put(out, 16, 2);
    out << "data";
    put(out, bytes, 4);
    for (int i = 0; i < frames; ++i) {
        const auto value = static_cast<std::int16_t>((i % 50) * 200);
        for (int c = 0; c < channels; ++c) put(out, static_cast<std::uint16_t>(c % 2 ? -value : value), 2);
    }
}

TEST(SdlMixerOutput, OpensTheDeviceDecodesAndPlaysVoicesOnChannels) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string folder = engine::DataFolder::Path() + "/audio_mixer_test";
    engine::MakeFolders(folder + "/sounds_mixer_test");
    engine::Resources::AddRoot(folder);
    WriteTone(folder + "/sounds_mixer_test/tone.wav", 11025);  // half a second at 22050 Hz

    engine::AudioSystem::Init(false);
    ASSERT_FALSE(engine::AudioSystem::silent());
    auto& output = engine::MixerOutput::Instance();
    {
        engine::World world;
        auto clip = engine::AudioClip::Load("sounds_mixer_test/tone.wav");
        ASSERT_TRUE(clip);
        // Decoded to the device's rate, which keeps the length, and still mono: a voice feeds it to
        // both sides, so it does not take twice the memory.
        EXPECT_EQ(clip->frequency(), output.frequency());
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_NEAR(clip->length(), 0.5f, 1e-3f);
        EXPECT_EQ(clip->Samples()->size(), clip->frames());
        // And it plays to the very samples SDL_mixer's own stereo decoding of the file holds.
        Mix_Chunk* chunk = Mix_LoadWAV((folder + "/sounds_mixer_test/tone.wav").c_str());
        ASSERT_TRUE(chunk);
        const std::vector<std::int16_t> mixerStereo(
            reinterpret_cast<std::int16_t*>(chunk->abuf),
            reinterpret_cast<std::int16_t*>(chunk->abuf + chunk->alen));
        Mix_FreeChunk(chunk);
        engine::VoiceStream voice;
        voice.Reset(clip->Samples()->data(), clip->frames(), clip->channels(), 1.0f, false);
        EXPECT_EQ(Render(voice, static_cast<int>(mixerStereo.size() / 2), 2), mixerStereo);

        // At the device's own rate the file's samples come through as they are, a stereo file's two
        // sides apart.
        WriteTone(folder + "/sounds_mixer_test/mono.wav", 100, 1, output.frequency());
        WriteTone(folder + "/sounds_mixer_test/stereo.wav", 100, 2, output.frequency());
        auto mono = engine::AudioClip::Load("sounds_mixer_test/mono.wav");
        auto stereo = engine::AudioClip::Load("sounds_mixer_test/stereo.wav");
        ASSERT_TRUE(mono && stereo);
        ASSERT_EQ(mono->channels(), 1);
        ASSERT_EQ(stereo->channels(), 2);
        ASSERT_EQ(mono->frames(), 100u);
        ASSERT_EQ(stereo->frames(), 100u);
        for (size_t i : {size_t{0}, size_t{7}, size_t{99}}) {
            const auto value = static_cast<std::int16_t>((i % 50) * 200);
            EXPECT_EQ((*mono->Samples())[i], value);
            EXPECT_EQ((*stereo->Samples())[2 * i], value);
            EXPECT_EQ((*stereo->Samples())[2 * i + 1], -value);
        }

        // A track as long as music lets its samples go once loaded, and holds them while it plays or
        // someone keeps them; they decode again to the same frames.
        WriteTone(folder + "/sounds_mixer_test/track.wav", 22050 * 21);
        auto track = engine::AudioClip::Load("sounds_mixer_test/track.wav");
        ASSERT_TRUE(track);
        EXPECT_FALSE(track->decoded());
        auto* player = engine::GameObject::Create("Player")->AddComponent<engine::AudioSource>();
        player->clip = track;
        player->Play();
        EXPECT_TRUE(track->decoded());
        player->Stop();
        EXPECT_FALSE(track->decoded());
        engine::ClipSamples held = track->Samples();
        ASSERT_TRUE(held);
        EXPECT_EQ(held->size(), track->frames());
        EXPECT_EQ(held, track->Samples());
        player->Play();
        player->Stop();
        EXPECT_TRUE(track->decoded());
        held.reset();
        EXPECT_FALSE(track->decoded());

        auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
        source->clip = clip;
        source->loop = true;
        source->Play();
        source->PlayOneShot(clip);
        EXPECT_EQ(Mix_Playing(-1), 2);
        source->SetPitch(1.37f);
        source->SetVolume(0.25f);
        engine::AudioSystem::Update(0.02f);
        source->Pause();
        EXPECT_EQ(Mix_Paused(-1), 2);
        source->UnPause();
        source->Stop();
        EXPECT_EQ(Mix_Playing(-1), 0);
        source->Play();
    }
    // The destroyed source's channel was halted with it.
    EXPECT_EQ(Mix_Playing(-1), 0);
    engine::AudioSystem::Shutdown();
    EXPECT_TRUE(engine::AudioSystem::silent());
    engine::AudioSystem::Init(true);
}

}  // namespace
