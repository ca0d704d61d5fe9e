// Tests of the sound synthesiser that renders the game's music and effects at build time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/synth/chord.h"
#include "tools/synth/chord_patterns.h"
#include "tools/synth/clip_catalog.h"
#include "tools/synth/dsp_math.h"
#include "tools/synth/effects.h"
#include "tools/synth/kick_drum.h"
#include "tools/synth/lead_instrument.h"
#include "tools/synth/mastering.h"
#include "tools/synth/music.h"
#include "tools/synth/pad_instrument.h"
#include "tools/synth/pattern.h"
#include "tools/synth/peak_limiter.h"
#include "tools/synth/song_renderer.h"
#include "tools/synth/wav_file.h"

namespace synth {
namespace {

std::uint32_t ReadU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t ReadU16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::string ReadTag(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::string(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4);
}

// The largest step between neighbouring samples within `frames` of either side of the loop seam, not
// counting the seam itself.
float LargestStepNearSeam(const std::vector<float>& samples, std::size_t frames) {
    float largest = 0.0f;
    const std::size_t size = samples.size();
    for (std::size_t i = 1; i <= frames; ++i) {
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
        largest = std::max(largest, std::abs(samples[size - i] - samples[size - i - 1]));
    }
    return largest;
}

float SeamStep(const std::vector<float>& samples) {
    return std::abs(samples.front() - samples.back());
}

TEST(SynthWavTest, HeaderDescribesMonoSixteenBitPcmAndSamplesSaturate) {
    AudioBuffer buffer;
    buffer.samples = {0.0f, 0.5f, -0.5f, 1.5f, -1.5f};
    const std::vector<std::uint8_t> bytes = EncodeWav(buffer);

    ASSERT_EQ(bytes.size(), 44u + 10u);
    EXPECT_EQ(ReadTag(bytes, 0), "RIFF");
    EXPECT_EQ(ReadU32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(ReadTag(bytes, 8), "WAVE");
    EXPECT_EQ(ReadTag(bytes, 12), "fmt ");
    EXPECT_EQ(ReadU32(bytes, 16), 16u);
    EXPECT_EQ(ReadU16(bytes, 20), 1u);  // PCM
    EXPECT_EQ(ReadU16(bytes, 22), 1u);  // mono
    EXPECT_EQ(ReadU32(bytes, 24), 44100u);
    EXPECT_EQ(ReadU32(bytes, 28), 88200u);  // bytes per second
    EXPECT_EQ(ReadU16(bytes, 32), 2u);      // bytes per frame
    EXPECT_EQ(ReadU16(bytes, 34), 16u);
    EXPECT_EQ(ReadTag(bytes, 36), "data");
    EXPECT_EQ(ReadU32(bytes, 40), 10u);

    const auto sample = [&](std::size_t index) {
        return static_cast<std::int16_t>(ReadU16(bytes, 44 + 2 * index));
    };
    EXPECT_EQ(sample(0), 0);
    EXPECT_EQ(sample(1), 16384);
    EXPECT_EQ(sample(2), -16384);
    // Overshoots saturate at full scale instead of wrapping round to the opposite sign.
    EXPECT_EQ(sample(3), 32767);
    EXPECT_EQ(sample(4), -32767);
}

// What the game loads, by name, with the length each sound must have to fit its use.
struct ExpectedEffect {
    const char* fileName;
    ClipKind kind;
    double minSeconds;
    double maxSeconds;
};

const ExpectedEffect kExpectedEffects[] = {
    {"engine_loop.wav", ClipKind::kLoopEffect, 1.0, 2.0},
    {"button_click.wav", ClipKind::kEffect, 0.02, 0.15},
    {"bang.wav", ClipKind::kEffect, 1.2, 1.8},
    {"shot.wav", ClipKind::kEffect, 0.1, 0.3},
    {"enemy_death_1.wav", ClipKind::kEffect, 0.2, 1.2},
    {"enemy_death_2.wav", ClipKind::kEffect, 0.2, 1.2},
    {"break_wood.wav", ClipKind::kEffect, 0.2, 1.5},
    {"break_metal.wav", ClipKind::kEffect, 0.2, 1.5},
    {"impact.wav", ClipKind::kEffect, 0.1, 0.8},
    {"turbo.wav", ClipKind::kEffect, 0.6, 1.0},
    {"credits.wav", ClipKind::kEffect, 0.5, 2.5},
    {"level_complete.wav", ClipKind::kEffect, 1.5, 3.0},
    {"level_failed.wav", ClipKind::kEffect, 1.5, 3.0},
};

const char* const kMusicFiles[] = {"music_menu_1.wav", "music_menu_2.wav", "music_level_1.wav",
                                   "music_level_2.wav", "music_credits.wav"};

TEST(SynthCatalogTest, HoldsExactlyTheClipsTheGameLoads) {
    std::vector<std::string> expected;
    for (const ExpectedEffect& effect : kExpectedEffects) expected.push_back(effect.fileName);
    for (const char* music : kMusicFiles) expected.push_back(music);
    std::vector<std::string> actual;
    for (const ClipRecipe& recipe : ClipCatalog()) actual.push_back(recipe.fileName);
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, expected);
    for (const char* music : kMusicFiles) {
        ASSERT_NE(FindClip(music), nullptr);
        EXPECT_EQ(FindClip(music)->kind, ClipKind::kMusic) << music;
    }
}

TEST(SynthEffectsTest, EveryEffectIsNormalisedUnclippedCentredAndOfItsLength) {
    const double peakLow = DecibelsToGain(kEffectPeakDecibels - 0.1);
    const double peakHigh = DecibelsToGain(kEffectPeakDecibels + 0.1);
    for (const ExpectedEffect& expected : kExpectedEffects) {
        SCOPED_TRACE(expected.fileName);
        const ClipRecipe* recipe = FindClip(expected.fileName);
        ASSERT_NE(recipe, nullptr);
        EXPECT_EQ(recipe->kind, expected.kind);
        const AudioBuffer clip = recipe->render();
        EXPECT_GE(clip.Seconds(), expected.minSeconds);
        EXPECT_LE(clip.Seconds(), expected.maxSeconds);
        const Levels levels = Measure(clip.samples);
        EXPECT_GE(levels.peak, peakLow);
        EXPECT_LE(levels.peak, peakHigh);
        EXPECT_LT(std::abs(levels.mean), 1e-3);
        // Not a near-silent clip with one loud spike.
        EXPECT_GT(levels.rms, DecibelsToGain(-30.0));
        if (expected.kind == ClipKind::kEffect) {
            // A one-shot starts and stops at silence, so playing it never clicks.
            EXPECT_LT(std::abs(clip.samples.front()), 1e-3f);
            EXPECT_LT(std::abs(clip.samples.back()), 1e-3f);
        } else {
            EXPECT_LE(SeamStep(clip.samples), LargestStepNearSeam(clip.samples, 44) * 1.05f);
        }
    }
}

TEST(SynthEffectsTest, RenderingTwiceGivesIdenticalFiles) {
    // One effect built from noise layers, one jingle going through the sequencer and its effects.
    EXPECT_EQ(EncodeWav(Bang()), EncodeWav(Bang()));
    EXPECT_EQ(EncodeWav(LevelComplete()), EncodeWav(LevelComplete()));
}

// A two-bar song with a note held past the loop's end, with echo and reverb: everything that must be
// wrapped round at the seam. (Its instrument takes no noise, so repeated notes render identically.)
Song RingingSong(int repeats) {
    Song song;
    song.bpm = 120.0;
    song.beatsPerBar = 4;
    song.bars = 2 * repeats;
    LeadParams longRelease;
    longRelease.amp.releaseSeconds = 1.0;
    Track& held = song.AddTrack("held", std::make_shared<LeadInstrument>(longRelease), 0.5f, 0.5f);
    Track& tune = song.AddTrack("tune", std::make_shared<LeadInstrument>(LeadParams{}), 0.5f, 0.3f, 0.5f);
    for (int copy = 0; copy < repeats; ++copy) {
        const double start = copy * 8.0;
        held.Add({NoteEvent{5.0, 4.0, 57, 0.8f}}, start);
        tune.Add(ParseMelody(". . E5 - G5 . A5 - - - . . . . B5 -", 0.5), start);
    }
    return song;
}

TEST(SynthLoopTest, LoopRenderIsTheSteadyStateOfEndlessRepetition) {
    // Played in a loop, the clip must sound exactly as if the song went round for ever: the held
    // note, the echoes and the reverb tail of the end must already be there at the start.
    const AudioBuffer once = RenderSong(RingingSong(1), RenderMode::kLoop);
    const AudioBuffer twice = RenderSong(RingingSong(2), RenderMode::kLoop);
    ASSERT_EQ(twice.Size(), 2 * once.Size());
    float largestDifference = 0.0f;
    for (std::size_t i = 0; i < once.Size(); ++i) {
        largestDifference = std::max(largestDifference, std::abs(once.samples[i] - twice.samples[i]));
        largestDifference =
            std::max(largestDifference, std::abs(once.samples[i] - twice.samples[i + once.Size()]));
    }
    EXPECT_LT(largestDifference, 1e-4f);
    // The note held past the end is heard before the first note of the loop has started.
    const std::vector<float> beforeFirstNote(once.samples.begin(), once.samples.begin() + 4410);
    EXPECT_GT(Measure(beforeFirstNote).rms, 1e-3);
}

TEST(SynthMusicTest, EveryTrackIsALongLoudLoopOfWholeBarsWithAnInvisibleSeam) {
    const std::function<Song()> songs[] = {MenuTheme1, MenuTheme2, LevelTheme1, LevelTheme2, CreditsTheme};
    for (std::size_t i = 0; i < std::size(songs); ++i) {
        SCOPED_TRACE(kMusicFiles[i]);
        const Song song = songs[i]();
        const AudioBuffer clip = RenderMusicLoop(song);
        EXPECT_GE(clip.Seconds(), 60.0);
        EXPECT_EQ(clip.Size(), SecondsToFrames(song.bars * song.beatsPerBar * song.SecondsPerBeat()));
        const Levels levels = Measure(clip.samples);
        EXPECT_LE(levels.peak, DecibelsToGain(kMusicPeakDecibels + 0.05));
        EXPECT_GE(GainToDecibels(levels.rms), -16.0);
        EXPECT_LE(GainToDecibels(levels.rms), -14.0);
        EXPECT_LT(std::abs(levels.mean), 1e-4);
        EXPECT_LE(SeamStep(clip.samples), LargestStepNearSeam(clip.samples, 88));
    }
}

TEST(SynthLimiterTest, KeepsEveryPeakUnderTheCeilingAndLooksAheadAcrossTheSeam) {
    std::vector<float> samples(44100);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * static_cast<float>(std::sin(0.05 * static_cast<double>(i)));
    samples[0] = 3.0f;  // a drum hit right on the loop's downbeat
    const std::vector<float> original = samples;
    PeakLimiterParams params;
    params.looped = true;
    LimitPeaks(samples, params);
    EXPECT_LE(Measure(samples).peak, params.ceiling);
    // The gain is already down in the last samples before the seam, as it is before any other peak,
    // so the loop does not jump in level where it wraps.
    const std::size_t last = samples.size() - 1;
    ASSERT_GT(std::abs(original[last]), 0.01f);
    EXPECT_LT(std::abs(samples[last]), 0.8f * std::abs(original[last]));
    // Long after the peak (beyond the release time) the signal is untouched.
    EXPECT_NEAR(samples[30000], original[30000], 1e-3f);
}

TEST(SynthNotationTest, NoteNamesIncludingOctaveWrappingAccidentals) {
    const std::pair<const char*, int> cases[] = {{"C4", 60},  {"A4", 69},  {"F#5", 78}, {"Bb3", 58},
                                                 {"Cb4", 59}, {"B#3", 60}, {"E1", 28},  {"H4", -1},
                                                 {"C9", -1},  {"C", -1},   {"C#", -1},  {"c4", -1}};
    for (const auto& [name, midi] : cases) EXPECT_EQ(ParseNoteName(name), midi) << name;
}

TEST(SynthNotationTest, ChordSymbolsWithQualitiesAndSlashBass) {
    const std::optional<Chord> minor = ParseChord("Em");
    ASSERT_TRUE(minor);
    EXPECT_EQ(minor->root, 4);
    EXPECT_EQ(minor->intervals, (std::vector<int>{0, 3, 7}));
    const std::optional<Chord> major7 = ParseChord("Bbmaj7");
    ASSERT_TRUE(major7);
    EXPECT_EQ(major7->root, 10);
    EXPECT_EQ(major7->intervals, (std::vector<int>{0, 4, 7, 11}));
    const std::optional<Chord> slash = ParseChord("D/F#");
    ASSERT_TRUE(slash);
    EXPECT_EQ(slash->root, 2);
    EXPECT_EQ(slash->bass, 6);
    for (const char* bad : {"", "H", "Cmaj8", "C/", "C/X", "m7"}) EXPECT_FALSE(ParseChord(bad)) << bad;

    // "-" extends a chord; a typo stops the build instead of playing a wrong chord.
    const std::vector<ChordSpan> progression = ParseProgression("C - | Am F", 2.0);
    ASSERT_EQ(progression.size(), 3u);
    EXPECT_DOUBLE_EQ(progression[0].lengthBeats, 4.0);
    EXPECT_DOUBLE_EQ(progression[1].startBeat, 4.0);
    EXPECT_DOUBLE_EQ(progression[2].startBeat, 6.0);
    EXPECT_THROW(ParseProgression("C Fmj7", 4.0), std::invalid_argument);
    EXPECT_THROW(ParseProgression("- C", 4.0), std::invalid_argument);
}

TEST(SynthNotationTest, MelodyHoldsRestsAndBarLines) {
    const std::vector<NoteEvent> notes = ParseMelody("E5 - - G5|. A5 -", 0.5);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].midiNote, 76);
    EXPECT_DOUBLE_EQ(notes[0].lengthBeats, 1.5);
    EXPECT_DOUBLE_EQ(notes[1].startBeat, 1.5);
    EXPECT_DOUBLE_EQ(notes[1].lengthBeats, 0.5);
    EXPECT_DOUBLE_EQ(notes[2].startBeat, 2.5);
    EXPECT_DOUBLE_EQ(notes[2].lengthBeats, 1.0);
    // A hold after a rest has nothing to hold.
    EXPECT_THROW(ParseMelody("E5 . -", 0.5), std::invalid_argument);
    EXPECT_THROW(ParseMelody("E5 X5", 0.5), std::invalid_argument);
}

TEST(SynthHarmonyTest, SecondVoiceTakesTheChordToneAtLeastAMinorThirdBelow) {
    const std::vector<ChordSpan> chords = ParseProgression("C Em", 2.0);
    // E over C, D (a passing note) over C, B over Em.
    const std::vector<NoteEvent> tune = ParseMelody("E5 D5 . . B5", 0.5);
    const std::vector<NoteEvent> harmony = HarmonyBelow(tune, chords, 0.0);
    ASSERT_EQ(harmony.size(), 3u);
    EXPECT_EQ(harmony[0].midiNote, ParseNoteName("C5"));
    EXPECT_EQ(harmony[1].midiNote, ParseNoteName("G4"));
    EXPECT_EQ(harmony[2].midiNote, ParseNoteName("G5"));
    EXPECT_DOUBLE_EQ(harmony[2].startBeat, tune[2].startBeat);
}

}  // namespace
}  // namespace synth
