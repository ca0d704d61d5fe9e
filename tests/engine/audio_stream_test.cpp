// Music played from its file: a voice that streams a clip through its small ring sounds exactly like one
// that plays the clip decoded whole, however late the feeder fills the ring, and a track that streams is
// never decoded whole while it plays or changes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_stream.h"
#include "engine/audio/mixer_output.h"
#include "engine/audio/stream_feeder.h"
#include "engine/audio/voice_pool.h"
#include "engine/audio/voice_stream.h"
#include "engine/core/data_folder.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

namespace {

enum class Coding { U8, S16, S32, F32, S24 };

// No two nearby frames alike, so a frame read from the wrong place shows.
double Wave(int frame, int channel) {
    const std::uint32_t h =
        static_cast<std::uint32_t>(frame) * 2654435761u + static_cast<std::uint32_t>(channel) * 40503u;
    return static_cast<double>(h >> 16) / 32768.0 - 1.0;  // -1 to 1
}

struct WavFile {
    int frames = 1000;
    int channels = 1;
    int rate = 44100;
    Coding coding = Coding::S16;
    bool listChunk = false;  // an odd-sized chunk before the format, padded to even
};

void Write(const std::string& file, const WavFile& w) {
    auto put = [](std::string& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    const int bits = w.coding == Coding::U8    ? 8
                     : w.coding == Coding::S16 ? 16
                     : w.coding == Coding::S24 ? 24
                                               : 32;
    std::string data;
    for (int f = 0; f < w.frames; ++f) {
        for (int c = 0; c < w.channels; ++c) {
            const double v = Wave(f, c) * 0.9;
            switch (w.coding) {
                case Coding::U8:
                    put(data, static_cast<std::uint32_t>(128 + static_cast<int>(v * 127)), 1);
                    break;
                case Coding::S16:
                    put(data, static_cast<std::uint32_t>(static_cast<int>(v * 32767)), 2);
                    break;
                case Coding::S24:
                    put(data, static_cast<std::uint32_t>(static_cast<int>(v * 8388607)), 3);
                    break;
                case Coding::S32:
                    put(data, static_cast<std::uint32_t>(static_cast<std::int32_t>(v * 2147483647.0)), 4);
                    break;
                case Coding::F32: {
                    const float x = static_cast<float>(v);
                    std::uint32_t bitsOf;
                    std::memcpy(&bitsOf, &x, 4);
                    put(data, bitsOf, 4);
                    break;
                }
            }
        }
    }
    std::string body = "WAVE";
    if (w.listChunk) {
        body += "LIST";
        put(body, 5, 4);
        body += "abcde";
        body.push_back('\0');
    }
    body += "fmt ";
    put(body, 16, 4);
    put(body, w.coding == Coding::F32 ? 3 : 1, 2);
    put(body, static_cast<std::uint32_t>(w.channels), 2);
    put(body, static_cast<std::uint32_t>(w.rate), 4);
    put(body, static_cast<std::uint32_t>(w.rate * w.channels * bits / 8), 4);
    put(body, static_cast<std::uint32_t>(w.channels * bits / 8), 2);
    put(body, static_cast<std::uint32_t>(bits), 2);
    body += "data";
    put(body, static_cast<std::uint32_t>(data.size()), 4);
    body += data;
    std::ofstream out(file, std::ios::binary);
    out << "RIFF";
    std::string size;
    put(size, static_cast<std::uint32_t>(body.size()), 4);
    out << size << body;
}

std::vector<std::int16_t> Render(engine::VoiceStream& voice, int frames, int channels) {
    std::vector<std::int16_t> out(static_cast<size_t>(frames) * static_cast<size_t>(channels), 99);
    voice.Render(out.data(), frames, channels);
    return out;
}

class StreamedSound : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::AudioSystem::Init(false);
    }
    static void TearDownTestSuite() {
        engine::AudioSystem::Shutdown();
        engine::AudioSystem::Init(true);
    }
    void SetUp() override {
        ASSERT_FALSE(engine::AudioSystem::silent());
        folder = engine::DataFolder::Path() + "/audio_stream_test";
        engine::MakeFolders(folder + "/sounds_stream_test");
        engine::Resources::AddRoot(folder);
    }
    std::string File(const std::string& name) const { return folder + "/sounds_stream_test/" + name; }
    engine::MixerOutput& output = engine::MixerOutput::Instance();
    std::string folder;
};

struct Playback {
    const char* name;
    WavFile file;
    float step;
    bool loop;
};

// How the feeder keeps up: never (the mixer reads everything itself), ahead of every block, or now and
// then; and the real feeder thread alongside.
enum class Feeding { Never, Always, Sometimes, Thread };

TEST_F(StreamedSound, AVoiceSoundsTheSameStreamedAsDecodedWhateverTheFeederDoes) {
    // Clips a few rings long, so the ring goes round many times and the loop's wrap comes in the middle
    // of a ring; a pitch other than 1 (the engine's loop follows the speed) reads frames unevenly.
    const Playback cases[] = {
        {"mono 16-bit", {100000, 1}, 1.0f, true},
        {"stereo 16-bit, faster", {70001, 2}, 1.37f, true},
        {"mono 16-bit, slower", {40000, 1}, 0.5f, true},
        {"stereo 8-bit", {50000, 2, 44100, Coding::U8}, 1.0f, true},
        {"stereo float", {50000, 2, 44100, Coding::F32, true}, 1.0f, true},
        {"mono 32-bit, faster", {50000, 1, 44100, Coding::S32}, 2.5f, true},
        {"four channels to two", {50000, 4}, 1.0f, true},
        {"to its end, no loop", {50000, 2}, 1.1f, false},
    };
    for (const Playback& c : cases) {
        const std::string file = File("case.wav");
        Write(file, c.file);
        std::vector<std::int16_t> decoded;
        int channels = 0;
        ASSERT_TRUE(output.Decode(file, decoded, channels)) << c.name;
        auto format = engine::ClipStream::Probe(file, output.frequency(), output.channels());
        ASSERT_TRUE(format) << c.name;
        ASSERT_EQ(format->channels, channels) << c.name;
        ASSERT_EQ(size_t{format->frames} * static_cast<size_t>(channels), decoded.size()) << c.name;

        engine::VoiceStream fromMemory;
        fromMemory.Reset(decoded.data(), format->frames, channels, c.step, c.loop);
        // Past the loop's wrap once and a half.
        const int total = static_cast<int>(format->frames * 1.6 / c.step);
        std::vector<std::int16_t> expected;
        for (int done = 0; done < total; done += 1024) {
            auto block = Render(fromMemory, 1024, 2);
            expected.insert(expected.end(), block.begin(), block.end());
        }
        EXPECT_EQ(fromMemory.finished(), !c.loop) << c.name;

        for (Feeding feeding : {Feeding::Never, Feeding::Always, Feeding::Sometimes, Feeding::Thread}) {
            auto stream = engine::ClipStream::Open(*format);
            ASSERT_TRUE(stream) << c.name;
            engine::StreamFeeder feeder;
            if (feeding == Feeding::Thread) {
                feeder.Start();
                feeder.Set(0, stream);
            }
            engine::VoiceStream streamed;
            streamed.Reset(stream.get(), c.step, c.loop);
            std::vector<std::int16_t> heard;
            int block = 0;
            for (int done = 0; done < total; done += 1024, ++block) {
                if (feeding == Feeding::Always || (feeding == Feeding::Sometimes && block % 7 == 3))
                    stream->Fill();
                auto out = Render(streamed, 1024, 2);
                heard.insert(heard.end(), out.begin(), out.end());
            }
            feeder.Stop();
            ASSERT_EQ(heard.size(), expected.size());
            // The first frame that differs, if any, tells where the ring went wrong.
            size_t differs = 0;
            while (differs < heard.size() && heard[differs] == expected[differs]) ++differs;
            EXPECT_EQ(differs, heard.size()) << c.name << ", feeding " << static_cast<int>(feeding);
            EXPECT_EQ(streamed.finished(), !c.loop) << c.name;
            EXPECT_FALSE(stream->failed());
            // The mixer read nothing itself when the feeder filled ahead of every block.
            if (feeding == Feeding::Always) {
                EXPECT_EQ(stream->lateFrames(), 0u) << c.name;
            }
            if (feeding == Feeding::Never) {
                EXPECT_GT(stream->lateFrames(), 0u) << c.name;
            }
        }
    }
}

TEST_F(StreamedSound, OnlyAWavThatPlaysAtTheDevicesRateAsItIsStreams) {
    struct Probe {
        const char* name;
        WavFile file;
        bool streams;
    };
    const Probe cases[] = {
        {"16-bit at the device's rate", {1000, 1}, true},
        {"a chunk before the format", {1000, 2, 44100, Coding::S16, true}, true},
        {"another rate: decoded whole", {1000, 1, 22050}, false},
        {"24-bit: decoded whole", {1000, 1, 44100, Coding::S24}, false},
    };
    for (const Probe& c : cases) {
        Write(File("probe.wav"), c.file);
        auto format = engine::ClipStream::Probe(File("probe.wav"), output.frequency(), output.channels());
        EXPECT_EQ(format.has_value(), c.streams) << c.name;
        if (format) {
            EXPECT_EQ(format->frames, 1000u) << c.name;
        }
    }
    std::ofstream(File("not.wav")) << "RIFF not a sound at all";
    EXPECT_FALSE(engine::ClipStream::Probe(File("not.wav"), output.frequency(), 2));
    EXPECT_FALSE(engine::ClipStream::Probe(File("missing.wav"), output.frequency(), 2));
    // A file cut short after its header was read: the frames it lacks are silence, not a crash.
    Write(File("cut.wav"), {20000, 1});
    auto format = engine::ClipStream::Probe(File("cut.wav"), output.frequency(), 2);
    ASSERT_TRUE(format);
    std::filesystem::resize_file(File("cut.wav"), 20000);
    auto stream = engine::ClipStream::Open(*format);
    ASSERT_TRUE(stream);
    engine::VoiceStream voice;
    voice.Reset(stream.get(), 1.0f, true);
    auto out = Render(voice, 40000, 1);
    EXPECT_TRUE(stream->failed());
    EXPECT_EQ(out[39999], 0);
}

TEST_F(StreamedSound, ATrackStreamsAndIsNeverDecodedWholeWhilePlayingOrChanging) {
    // Longer than a clip kept in memory: music.
    const int frames = static_cast<int>(output.frequency() * (engine::AudioClip::kLetGoSeconds + 1));
    Write(File("track_a.wav"), {frames, 1});
    Write(File("track_b.wav"), {frames + 5, 2});
    {
        engine::World world;
        auto a = engine::AudioClip::Load("sounds_stream_test/track_a.wav");
        auto b = engine::AudioClip::Load("sounds_stream_test/track_b.wav");
        ASSERT_TRUE(a && b);
        ASSERT_TRUE(a->stream() && b->stream());
        EXPECT_EQ(a->frames(), static_cast<std::uint32_t>(frames));
        EXPECT_EQ(b->channels(), 2);
        EXPECT_NEAR(a->length(), engine::AudioClip::kLetGoSeconds + 1, 1e-3);
        EXPECT_EQ(a->Preload(), nullptr);  // nothing to make ready ahead
        auto* player = engine::GameObject::Create("Player")->AddComponent<engine::AudioSource>();
        player->loop = true;
        // Started, halted and started again mid-stream, the track changed while the mixer plays it,
        // the object destroyed while it streams: no read after a stream is gone (the sanitizer build
        // sees to that), and no track is ever decoded whole.
        for (int round = 0; round < 6; ++round) {
            player->clip = round % 2 ? b : a;
            player->Play();
            EXPECT_TRUE(player->isPlaying());
            for (int i = 0; i < 3; ++i) {
                engine::AudioSystem::Update(0.01f);
                SDL_Delay(5);
            }
            if (round == 2) player->Stop();
            EXPECT_FALSE(a->decoded());
            EXPECT_FALSE(b->decoded());
        }
        // Decoded on request (a test's comparison) it is the file's frames, the same the stream plays.
        auto whole = a->Samples();
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->size(), size_t{a->frames()});
    }
    EXPECT_EQ(engine::VoicePool::Instance().ActiveCount(), 0);
}

}  // namespace
