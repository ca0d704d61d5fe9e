// Interface sounds: the button click and the result window's jingles. The jingles are little songs
// played once through the same instruments and sequencer as the music, so they belong to the
// soundtrack.
#include <memory>
#include <vector>

#include "tools/synth/audio_buffer.h"
#include "tools/synth/bass_instrument.h"
#include "tools/synth/chord.h"
#include "tools/synth/chord_patterns.h"
#include "tools/synth/effect_layers.h"
#include "tools/synth/effects.h"
#include "tools/synth/hi_hat.h"
#include "tools/synth/keys_instrument.h"
#include "tools/synth/kick_drum.h"
#include "tools/synth/lead_instrument.h"
#include "tools/synth/mastering.h"
#include "tools/synth/pad_instrument.h"
#include "tools/synth/pattern.h"
#include "tools/synth/snare_drum.h"
#include "tools/synth/song_renderer.h"

namespace synth {
namespace {

// Step lengths are in beats, so the tempo sets their duration: a sixteenth lasts about 0.094 s at
// the 160 bpm of Credits and 0.1 s at the 150 bpm of LevelComplete.
constexpr double kSixteenth = 0.25;
constexpr double kEighth = 0.5;

// Turns a finished song into a clip. Each jingle makes this call last, once all its notes have
// been added, because the song is rendered here and later additions would not be heard.
AudioBuffer MasteredJingle(const Song& song) {
    AudioBuffer clip = RenderSong(song, RenderMode::kOneShot);
    // The result window moves on after a jingle; its reverb is cut where it has faded by 40 dB.
    TrimSilentTail(clip.samples, -40.0);
    // Has to follow the trim: the 0.15 s fade then lies on the new end of the clip and hides the
    // cut, whereas a fade made first would be partly or wholly trimmed away. The start gets no
    // fade, so the first note keeps its attack.
    FadeEdges(clip.samples, 0.0, 0.15);
    MasterEffect(clip);
    return clip;
}

// The vibrato waits 0.25 s, so it spares quick notes. In LevelComplete the run's first three notes
// last 0.1 s each and stay straight, while the final C6 is held for 0.6 s and wavers for its last
// 0.35 s.
std::shared_ptr<LeadInstrument> Brass() {
    // Saws with a filter that opens more slowly than it would on a pluck: the "blat" of a horn.
    return std::make_shared<LeadInstrument>(LeadParams{.pulseMix = 0.2,
                                                       .sawMix = 0.8,
                                                       .pulseWidth = 0.4,
                                                       .detuneCents = 9.0,
                                                       .vibratoSemitones = 0.15,
                                                       .vibratoRateHz = 5.5,
                                                       .vibratoDelaySeconds = 0.25,
                                                       .cutoffHz = 1400.0,
                                                       .envelopeHz = 3200.0,
                                                       .filterDecaySeconds = 0.5,
                                                       .resonance = 0.9,
                                                       .amp = {0.015, 0.3, 0.8, 0.18}});
}

// A plain square wave: pulse only, at half width, with no width modulation and no vibrato to blur
// so short a note. Fields not named here, such as detuneCents, take the defaults of LeadParams.
std::shared_ptr<LeadInstrument> CoinPluck() {
    return std::make_shared<LeadInstrument>(LeadParams{.pulseMix = 1.0,
                                                       .sawMix = 0.0,
                                                       .pulseWidth = 0.5,
                                                       .pwmDepth = 0.0,
                                                       .vibratoSemitones = 0.0,
                                                       .cutoffHz = 5000.0,
                                                       .envelopeHz = 3000.0,
                                                       .filterDecaySeconds = 0.2,
                                                       .resonance = 0.7,
                                                       .amp = {0.001, 0.35, 0.3, 0.12}});
}

// The modulator ratio of 3.5 is not a whole number, which gives the bell its inharmonic partials.
// The index falls from about 1.15 at velocity 0.9 towards 0.1, so the clang fades and leaves a
// nearly pure sine. On A7 the tine would ask for about 25 kHz (3520 * 7.1); KeysInstrument::Render
// caps it at 0.45 of the sample rate.
std::shared_ptr<KeysInstrument> Glockenspiel() {
    return std::make_shared<KeysInstrument>(KeysParams{.modulatorRatio = 3.5,
                                                       .indexAtStrike = 1.2,
                                                       .indexSustain = 0.1,
                                                       .indexDecaySeconds = 0.2,
                                                       .ampDecaySeconds = 1.2,
                                                       .releaseSeconds = 0.5,
                                                       .tineRatio = 7.1,
                                                       .tineMix = 0.05,
                                                       .tineDecaySeconds = 0.03});
}

}  // namespace

// Unlike the jingles this is built straight from noise and tone layers, with no song or reverb,
// and each layer is mixed into the same vector, which starts out empty.
AudioBuffer ButtonClick() {
    std::vector<float> out;
    // A tiny bright tick on top of a short woody body: crisp without being harsh.
    AddNoise(out, NoiseLayer{.filter = NoiseFilter::kHighPass,
                             .startHz = 4500.0,
                             .endHz = 4500.0,
                             .decaySeconds = 0.006,
                             .gain = 0.5,
                             .seed = 0xC1C});
    AddTone(out,
            ToneLayer{
                .startHz = 2300.0, .endHz = 1700.0, .sweepSeconds = 0.01, .decaySeconds = 0.03, .gain = 0.6});
    AddTone(out, ToneLayer{.waveform = Waveform::kTriangle,
                           .startHz = 1100.0,
                           .endHz = 900.0,
                           .sweepSeconds = 0.01,
                           .decaySeconds = 0.02,
                           .gain = 0.35});
    // Fixes the clip at 60 ms whatever length the layers left: anything longer is cut, anything
    // shorter is padded with silence. It must come after the last layer, which could otherwise
    // lengthen the vector again.
    out.resize(SecondsToFrames(0.06), 0.0f);
    AudioBuffer clip{std::move(out)};
    MasterEffect(clip);
    return clip;
}

// The melody strings hold 16 sixteenths, which is 4 beats or 1.5 s at 160 bpm, so one bar is
// enough.
AudioBuffer Credits() {
    Song song;
    song.bpm = 160.0;
    song.bars = 1;
    song.reverb = ReverbParams{.roomSize = 0.5, .damping = 0.3, .preDelaySeconds = 0.01};
    // Three sixteenths, or about 0.28 s: the B5 struck on step 0 comes back on step 3, where the
    // melody rests.
    song.echoBeats = 0.75;
    song.echoFeedback = 0.25;
    Track& coin = song.AddTrack("coin", CoinPluck(), 0.5f, 0.15f, 0.15f);
    Track& glock = song.AddTrack("glockenspiel", Glockenspiel(), 0.4f, 0.3f, 0.2f);
    // Three coins, each a short note and a higher held one, rising; a glockenspiel sparkle at the end.
    const auto coins = ParseMelody("B5 E6 - . C#6 F#6 - . E6 A6 - - - - - -", kSixteenth, 0.9f);
    // Each coin leaps a fourth (B5 to E6, C#6 to F#6, E6 to A6), and they start on steps 0, 4 and
    // 8.
    coin.Add(coins, 0.0);
    glock.Add(Transpose(coins, 12), 0.0);
    // Eleven rests put the sparkle two steps after the last coin's A6 begins, so this A major
    // arpeggio climbs over the held note.
    glock.Add(ParseMelody(". . . . . . . . . . . A6 C#7 E7 A7 -", kSixteenth, 0.6f), 0.0);
    return MasteredJingle(song);
}

AudioBuffer LevelComplete() {
    Song song;
    song.bpm = 150.0;
    // The tune takes 18 sixteenths, or 4.5 beats, which is too long for a single bar of four.
    song.bars = 2;
    song.reverb = ReverbParams{.roomSize = 0.7, .damping = 0.4, .preDelaySeconds = 0.02};
    song.echoFeedback = 0.2;
    // These references stay in use while further tracks are added, so Song must keep its earlier
    // tracks in place when it grows.
    Track& brass = song.AddTrack("brass", Brass(), 0.45f, 0.25f, 0.1f);
    Track& stabs = song.AddTrack(
        "stabs", std::make_shared<PadInstrument>(PadParams{.cutoffHz = 2200.0, .amp = {0.01, 0.4, 0.7, 0.4}}),
        0.25f, 0.3f);
    Track& bass = song.AddTrack("bass", std::make_shared<BassInstrument>(BassParams{}), 0.35f, 0.05f);
    Track& snare = song.AddTrack("snare", std::make_shared<SnareDrum>(SnareParams{}), 0.4f, 0.25f);
    Track& kick = song.AddTrack("kick", std::make_shared<KickDrum>(KickParams{}), 0.6f, 0.05f);
    Track& crash = song.AddTrack(
        "crash",
        std::make_shared<HiHat>(HiHatParams{.decaySeconds = 1.5, .highPassHz = 4500.0, .pitch = 0.8}), 0.35f,
        0.3f);
    // A run up to the tonic, then the heroic bVI - bVII - I.
    const auto tune = ParseMelody("G4 C5 E5 G5 - - Ab5 - - Bb5 - - C6 - - - - -", kSixteenth, 0.9f);
    brass.Add(tune, 0.0);
    // The second horn a third or sixth below, on the tone of each chord that the tune leaves out.
    brass.Add(ParseMelody("E4 G4 C5 E5 - - C5 - - D5 - - E5 - - - - -", kSixteenth, 0.55f), 0.0);
    // The spans follow the tune: six steps of C under the run, then changes on steps 6, 9 and 12,
    // exactly where Ab5, Bb5 and C6 are struck. Moving a note in the tune means moving its chord,
    // the second horn and the kick as well.
    const std::vector<ChordSpan> chords =
        ParseProgression("C - - - - - Ab - - Bb - - C - - - - -", kSixteenth);
    stabs.Add(ChordHits(chords, "x - - - - - - -", kSixteenth, 67, 0.8f), 0.0);
    bass.Add(BassLine(chords, "R - - - - - - -", kSixteenth, 36, 0.9f), 0.0);
    // One character is one step. The snare plays on each step up to the final chord, the kick
    // marks step 0 and the three chord changes, and the crash waits for step 12, which is 1.2 s
    // in.
    snare.Add(ParseDrums("oooxoxxxXxxXX", kSixteenth), 0.0);
    kick.Add(ParseDrums("X.....X..X..X", kSixteenth), 0.0);
    crash.Add(ParseDrums("............X", kSixteenth), 0.0);
    return MasteredJingle(song);
}

// An eighth lasts 0.25 s at 120 bpm, so the horn's three falling notes are short and the last E4
// is held for 0.75 s. With its vibrato delayed by 0.15 s, the wobble barely touches the slide and
// fills most of the ending.
AudioBuffer LevelFailed() {
    Song song;
    song.bpm = 120.0;
    song.bars = 1;
    song.reverb = ReverbParams{.roomSize = 0.7, .damping = 0.5, .preDelaySeconds = 0.02};
    song.echoFeedback = 0.2;
    // A muted horn sliding down by semitones, ending on a minor chord with a slow, wide vibrato.
    Track& horn = song.AddTrack("horn",
                                std::make_shared<LeadInstrument>(LeadParams{.pulseMix = 0.3,
                                                                            .sawMix = 0.7,
                                                                            .pulseWidth = 0.4,
                                                                            .detuneCents = 6.0,
                                                                            .vibratoSemitones = 0.5,
                                                                            .vibratoRateHz = 4.5,
                                                                            .vibratoDelaySeconds = 0.15,
                                                                            .cutoffHz = 900.0,
                                                                            .envelopeHz = 1400.0,
                                                                            .filterDecaySeconds = 0.25,
                                                                            .resonance = 1.6,
                                                                            .amp = {0.02, 0.3, 0.75, 0.3}}),
                                0.7f, 0.25f);
    Track& pad = song.AddTrack(
        "pad", std::make_shared<PadInstrument>(PadParams{.amp = {0.05, 0.5, 0.8, 0.5}}), 0.2f, 0.35f);
    Track& bass = song.AddTrack("bass", std::make_shared<BassInstrument>(BassParams{.envelopeHz = 600.0}),
                                0.35f, 0.05f);
    horn.Add(ParseMelody("G4 F#4 F4 E4 - -", kEighth, 0.85f), 0.0);
    // Each chord contains the horn note above it: G in C, F# in D, F in F minor and E in A minor.
    // The steps of the two strings must therefore stay aligned.
    const std::vector<ChordSpan> chords = ParseProgression("C D/F# Fm Am - -", kEighth);
    pad.Add(ChordPads(chords, 60, 0.7f), 0.0);
    bass.Add(BassLine(chords, "R - - - -", kEighth, 33, 0.85f), 0.0);
    return MasteredJingle(song);
}

}  // namespace synth
