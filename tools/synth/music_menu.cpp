// The two menu themes: calm loops for the level map and the hangar, where the player reads and
// thinks. Soft attacks, warm keys and a gentle groove; the melodies are written one token per eighth
// note, drums one character per sixteenth.
#include <memory>
#include <string>

#include "tools/synth/bass_instrument.h"
#include "tools/synth/chord.h"
#include "tools/synth/chord_patterns.h"
#include "tools/synth/hi_hat.h"
#include "tools/synth/keys_instrument.h"
#include "tools/synth/kick_drum.h"
#include "tools/synth/lead_instrument.h"
#include "tools/synth/music.h"
#include "tools/synth/pad_instrument.h"
#include "tools/synth/pattern.h"
#include "tools/synth/snare_drum.h"

namespace synth {
namespace {

constexpr double kEighth = 0.5;
constexpr double kSixteenth = 0.25;

std::shared_ptr<KeysInstrument> ElectricPiano() {
    return std::make_shared<KeysInstrument>(KeysParams{.modulatorRatio = 1.0,
                                                       .indexAtStrike = 1.8,
                                                       .indexSustain = 0.25,
                                                       .indexDecaySeconds = 0.6,
                                                       .ampDecaySeconds = 3.0,
                                                       .releaseSeconds = 0.35,
                                                       .tineRatio = 14.0,
                                                       .tineMix = 0.08,
                                                       .tineDecaySeconds = 0.05});
}

// An inharmonic modulator turns the FM keys into a music box or glockenspiel.
std::shared_ptr<KeysInstrument> MusicBox() {
    return std::make_shared<KeysInstrument>(KeysParams{.modulatorRatio = 3.5,
                                                       .indexAtStrike = 1.6,
                                                       .indexSustain = 0.15,
                                                       .indexDecaySeconds = 0.3,
                                                       .ampDecaySeconds = 1.8,
                                                       .releaseSeconds = 0.6,
                                                       .tineRatio = 7.1,
                                                       .tineMix = 0.05,
                                                       .tineDecaySeconds = 0.04});
}

// Mostly triangle with a breath of saw: a soft, flute-like lead with a slow swell.
std::shared_ptr<LeadInstrument> SoftLead() {
    return std::make_shared<LeadInstrument>(LeadParams{.pulseMix = 0.0,
                                                       .sawMix = 0.15,
                                                       .triangleMix = 0.85,
                                                       .detuneCents = 5.0,
                                                       .vibratoSemitones = 0.18,
                                                       .vibratoRateHz = 5.0,
                                                       .vibratoDelaySeconds = 0.3,
                                                       .cutoffHz = 2200.0,
                                                       .envelopeHz = 800.0,
                                                       .filterDecaySeconds = 0.4,
                                                       .resonance = 0.7,
                                                       .amp = {0.035, 0.4, 0.8, 0.25}});
}

std::shared_ptr<BassInstrument> RoundBass() {
    return std::make_shared<BassInstrument>(BassParams{.sawMix = 0.3,
                                                       .squareMix = 0.2,
                                                       .subMix = 0.8,
                                                       .cutoffHz = 320.0,
                                                       .envelopeHz = 600.0,
                                                       .filterDecaySeconds = 0.3,
                                                       .resonance = 0.8,
                                                       .drive = 1.0,
                                                       .amp = {0.006, 0.6, 0.7, 0.15}});
}

std::shared_ptr<PadInstrument> WarmPad() {
    return std::make_shared<PadInstrument>(PadParams{.voices = 3,
                                                     .detuneCents = 12.0,
                                                     .triangleMix = 0.4,
                                                     .cutoffHz = 1000.0,
                                                     .cutoffDriftHz = 300.0,
                                                     .driftRateHz = 0.15,
                                                     .resonance = 0.6,
                                                     .amp = {0.6, 0.8, 0.85, 1.2}});
}

std::shared_ptr<KickDrum> SoftKick() {
    return std::make_shared<KickDrum>(KickParams{.startHz = 120.0,
                                                 .endHz = 50.0,
                                                 .pitchDecaySeconds = 0.07,
                                                 .decaySeconds = 0.35,
                                                 .clickMix = 0.1,
                                                 .drive = 1.2});
}

// A dark, short snare played softly reads as a rim click.
std::shared_ptr<SnareDrum> RimSnare() {
    return std::make_shared<SnareDrum>(SnareParams{.toneHz = 330.0,
                                                   .toneDecaySeconds = 0.05,
                                                   .noiseDecaySeconds = 0.09,
                                                   .noiseMix = 0.5,
                                                   .noiseHighPassHz = 2000.0,
                                                   .brightness = 0.2});
}

// Mostly noise, barely metallic: a shaker rather than a hat.
std::shared_ptr<HiHat> Shaker() {
    return std::make_shared<HiHat>(HiHatParams{.decaySeconds = 0.07, .highPassHz = 6500.0, .metalMix = 0.1});
}

// Sections of "Hangar Sunset", in bars.
constexpr int kSunsetIntro = 0;
constexpr int kSunsetVerse = 4;
constexpr int kSunsetBridge = 12;
constexpr int kSunsetVerse2 = 20;
constexpr int kSunsetEnd = 28;

}  // namespace

Song MenuTheme1() {
    Song song;
    song.bpm = 100.0;
    song.beatsPerBar = 4;
    song.bars = kSunsetEnd;
    song.reverb = ReverbParams{.roomSize = 0.8, .damping = 0.5, .preDelaySeconds = 0.025};
    song.echoBeats = 0.75;
    song.echoFeedback = 0.3;
    const double bar = song.BarBeats();
    const auto at = [bar](int barIndex) { return barIndex * bar; };

    Track& kick = song.AddTrack("kick", SoftKick(), 0.95f, 0.05f);
    Track& rim = song.AddTrack("rim", RimSnare(), 1.5f, 0.3f);
    Track& shaker = song.AddTrack("shaker", Shaker(), 0.97f, 0.1f);
    Track& bass = song.AddTrack("bass", RoundBass(), 0.41f, 0.02f);
    Track& keys = song.AddTrack("keys", ElectricPiano(), 0.42f, 0.3f, 0.1f);
    Track& lead = song.AddTrack("lead", SoftLead(), 0.76f, 0.3f, 0.2f);
    Track& bells = song.AddTrack("bells", MusicBox(), 0.58f, 0.4f, 0.25f);
    Track& pad = song.AddTrack("pad", WarmPad(), 0.24f, 0.45f);

    // I - iii - IV - V with sevenths for warmth; the bridge moves to the relative minor and a C7 leads
    // home. The very last bar suspends the C, which resolves into the loop's first Fmaj7.
    const std::vector<ChordSpan> chords = ParseProgression(
        "Fmaj7 - Am7 - Bbmaj7 - C - | Fmaj7 - Am7 - Bbmaj7 - C - Fmaj7 - Am7 - Bbmaj7 - C - |"
        "Dm7 - Bbmaj7 - Gm7 - C - Dm7 - Bbmaj7 - Gm7 - C7 - |"
        "Fmaj7 - Am7 - Bbmaj7 - C - Fmaj7 - Am7 - Bbmaj7 - Csus4 C",
        2.0);
    const auto section = [&](int from, int to) { return SliceProgression(chords, at(from), at(to)); };

    // A relaxed groove: kick on one and the "and" of three, rim on the backbeat, soft shaker.
    const auto groovedKick = ParseDrums("X.........x.....", kSixteenth);
    const auto backbeat = ParseDrums("....x.......x...", kSixteenth);
    const auto shake = ParseDrums("x.o.x.o.x.o.x.oo", kSixteenth, 0.8f);
    const auto lastBeat = ParseDrums("............x...", kSixteenth);
    shaker.AddRepeated(shake, bar, at(kSunsetIntro), at(kSunsetEnd));
    rim.AddRepeated(lastBeat, bar, at(kSunsetIntro), at(kSunsetVerse));
    kick.AddRepeated(groovedKick, bar, at(kSunsetVerse), at(kSunsetEnd));
    rim.AddRepeated(backbeat, bar, at(kSunsetVerse), at(kSunsetEnd));

    // The keys comp in the same 3-3-2 lilt as the bass, all the way through.
    keys.Add(ChordHits(chords, "x - - x - - x -", kEighth, 65, 0.7f), 0.0);
    bass.Add(BassLine(section(kSunsetIntro, kSunsetBridge), "R - - R - - 5 -", kEighth, 29, 0.85f), 0.0);
    bass.Add(BassLine(section(kSunsetBridge, kSunsetVerse2), "R - - - - - 5_ -", kEighth, 29, 0.85f), 0.0);
    bass.Add(BassLine(section(kSunsetVerse2, kSunsetEnd), "R - - R - - 5 -", kEighth, 29, 0.85f), 0.0);
    pad.Add(ChordPads(section(kSunsetBridge, kSunsetEnd), 65, 0.7f), 0.0);

    const auto verse = ParseMelody(
        "A4 - C5 - E5 - - - | D5 - C5 - - - A4 - | Bb4 - D5 - F5 - - - | E5 - D5 - C5 - - - |"
        "A4 - C5 - E5 - - - | G5 - E5 - C5 - - - | D5 - - C5 - - Bb4 - | C5 - - - - - . .",
        kEighth, 0.8f);
    const auto bridge = ParseMelody(
        "F5 - - E5 - - D5 - | - - - - A4 - C5 - | Bb4 - D5 - G5 - F5 - | E5 - - - - - . . |"
        "F5 - - E5 - - D5 - | A5 - - G5 - - F5 - | G5 - - F5 - E5 D5 - | E5 - - - C5 - - -",
        kEighth, 0.8f);
    lead.Add(verse, at(kSunsetVerse));
    lead.Add(bridge, at(kSunsetBridge));
    lead.Add(verse, at(kSunsetVerse2));
    // The music box doubles the last verse an octave up, so the return sounds new.
    bells.Add(Transpose(verse, 12), at(kSunsetVerse2));
    // ...and twinkles an arpeggio over the intro.
    bells.Add(Arpeggio(section(kSunsetIntro, kSunsetVerse), "1 . 2 . 3 . 4 .", kEighth, 72, 0.5f), 0.0);
    return song;
}

namespace {

// Sections of "Starlit Workshop" (in 3/4), in bars.
constexpr int kWorkshopTheme = 0;
constexpr int kWorkshopTheme2 = 8;
constexpr int kWorkshopMiddle = 16;
constexpr int kWorkshopTheme3 = 24;
constexpr int kWorkshopEnd = 32;

}  // namespace

Song MenuTheme2() {
    Song song;
    song.bpm = 88.0;
    song.beatsPerBar = 3;
    song.bars = kWorkshopEnd;
    song.reverb = ReverbParams{.roomSize = 0.85, .damping = 0.35, .preDelaySeconds = 0.03};
    song.echoBeats = 1.5;
    song.echoFeedback = 0.3;
    const double bar = song.BarBeats();
    const auto at = [bar](int barIndex) { return barIndex * bar; };

    Track& kick = song.AddTrack("kick", SoftKick(), 1.04f, 0.05f);
    Track& shaker = song.AddTrack("shaker", Shaker(), 1.2f, 0.15f);
    Track& bass = song.AddTrack("bass", RoundBass(), 0.41f, 0.05f);
    Track& keys = song.AddTrack("keys", ElectricPiano(), 0.44f, 0.35f);
    Track& box = song.AddTrack("music box", MusicBox(), 0.76f, 0.4f, 0.2f);
    Track& flute = song.AddTrack("flute", SoftLead(), 0.75f, 0.35f, 0.15f);
    Track& pad = song.AddTrack("pad", WarmPad(), 0.23f, 0.5f);

    // A minor with the major dominant (E), whose G sharp gives the wistful pull back to A.
    const std::vector<ChordSpan> chords = ParseProgression(
        "Am Dm G C F Dm E E | Am Dm G C F Dm E E | F G Em Am F G E E | Am Dm G C F Dm E E", bar);
    const auto section = [&](int from, int to) { return SliceProgression(chords, at(from), at(to)); };

    // Oom-pah-pah: the bass takes the downbeat, the keys the second and third beats.
    bass.Add(BassLine(section(kWorkshopTheme, kWorkshopMiddle), "R - -", 1.0, 33, 0.85f), 0.0);
    bass.Add(BassLine(section(kWorkshopMiddle, kWorkshopTheme3), "R - 5", 1.0, 33, 0.85f), 0.0);
    bass.Add(BassLine(section(kWorkshopTheme3, kWorkshopEnd), "R - -", 1.0, 33, 0.85f), 0.0);
    keys.Add(ChordHits(chords, ". x x", 1.0, 64, 0.6f), 0.0);
    pad.Add(ChordPads(section(kWorkshopMiddle, kWorkshopEnd), 64, 0.7f), 0.0);

    // A soft heartbeat and shaker from the second theme on.
    const auto waltzKick = ParseDrums("X...........", kSixteenth);
    const auto waltzShake = ParseDrums("x.o.o.x.o.o.", kSixteenth, 0.8f);
    kick.AddRepeated(waltzKick, bar, at(kWorkshopTheme2), at(kWorkshopEnd));
    shaker.AddRepeated(waltzShake, bar, at(kWorkshopTheme2), at(kWorkshopEnd));

    const auto theme = ParseMelody(
        "E5 - - D5 C5 - | D5 - - C5 A4 - | B4 - - C5 D5 - | E5 - - - - - |"
        "F5 - - E5 D5 - | D5 - - C5 B4 - | E5 - - D5 B4 - | B4 - - - G#4 -",
        kEighth, 0.8f);
    const auto middle = ParseMelody(
        "A5 - - G5 F5 - | G5 - - F5 D5 - | E5 - - G5 B5 - | A5 - - - - - |"
        "A5 - - G5 F5 - | G5 - - A5 B5 - | G#5 - - E5 D5 - | B4 - - - - -",
        kEighth, 0.8f);
    // First the music box alone, then the flute with the box's arpeggios around it.
    box.Add(Transpose(theme, 12), at(kWorkshopTheme));
    flute.Add(theme, at(kWorkshopTheme2));
    box.Add(Arpeggio(section(kWorkshopTheme2, kWorkshopMiddle), "1 2 3 4 3 2", kEighth, 69, 0.45f), 0.0);
    flute.Add(middle, at(kWorkshopMiddle));
    // Under the middle tune the box answers in thirds and sixths, written out where the E major bars
    // need the G sharp.
    box.Add(ParseMelody("F5 - - E5 C5 - | D5 - - D5 B4 - | B4 - - E5 G5 - | E5 - - - - - |"
                        "F5 - - E5 C5 - | D5 - - F5 G5 - | E5 - - B4 G#4 - | G#4 - - - - -",
                        kEighth, 0.55f),
            at(kWorkshopMiddle));
    flute.Add(theme, at(kWorkshopTheme3));
    box.Add(ScaleVelocity(Transpose(theme, 12), 0.7f), at(kWorkshopTheme3));
    return song;
}

}  // namespace synth
