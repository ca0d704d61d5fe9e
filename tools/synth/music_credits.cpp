// "Home at Last", the end-credits theme: a warm, hopeful C major anthem at a walking pace. It starts
// with piano and a music box alone, then bass, a gentle groove and strings join, and the tune returns
// an octave higher over the full band before the loop closes softly. Melodies are written one token
// per eighth note, drums one character per sixteenth.
#include <memory>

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

// Positions and lengths are in beats, one beat being a quarter note. Eight tokens on kEighth and
// sixteen characters on kSixteenth both fill one four-beat bar.
constexpr double kEighth = 0.5;
constexpr double kSixteenth = 0.25;

// A bright, bell-like FM piano with a long ring.
std::shared_ptr<KeysInstrument> Piano() {
    return std::make_shared<KeysInstrument>(KeysParams{.modulatorRatio = 1.0,
                                                       .indexAtStrike = 2.2,
                                                       .indexSustain = 0.3,
                                                       .indexDecaySeconds = 0.5,
                                                       .ampDecaySeconds = 3.5,
                                                       .releaseSeconds = 0.5,
                                                       .tineRatio = 12.0,
                                                       .tineMix = 0.1,
                                                       .tineDecaySeconds = 0.06});
}

std::shared_ptr<KeysInstrument> Celesta() {
    // A modulator ratio of 3.5 puts the FM sidebands between the whole harmonics, which the ear
    // takes for struck metal, while the piano's ratio of 1.0 keeps them on the harmonic series.
    return std::make_shared<KeysInstrument>(KeysParams{.modulatorRatio = 3.5,
                                                       .indexAtStrike = 1.4,
                                                       .indexSustain = 0.1,
                                                       .indexDecaySeconds = 0.25,
                                                       .ampDecaySeconds = 1.6,
                                                       .releaseSeconds = 0.6,
                                                       .tineRatio = 7.1,
                                                       .tineMix = 0.05,
                                                       .tineDecaySeconds = 0.04});
}

// A singing lead, half triangle and half saw, with a slow vibrato.
std::shared_ptr<LeadInstrument> Horn() {
    // With pulseMix at 0 the pulse width settings left at their defaults are not heard. Vibrato
    // starts at 0.35 s and is full at 0.6 s, so at 92 BPM an eighth note (0.33 s) stays straight
    // and a quarter (0.65 s) just reaches full depth.
    return std::make_shared<LeadInstrument>(LeadParams{.pulseMix = 0.0,
                                                       .sawMix = 0.35,
                                                       .triangleMix = 0.65,
                                                       .detuneCents = 6.0,
                                                       .vibratoSemitones = 0.15,
                                                       .vibratoRateHz = 4.5,
                                                       .vibratoDelaySeconds = 0.35,
                                                       .cutoffHz = 2000.0,
                                                       .envelopeHz = 900.0,
                                                       .filterDecaySeconds = 0.5,
                                                       .resonance = 0.6,
                                                       .amp = {0.05, 0.5, 0.8, 0.3}});
}

std::shared_ptr<BassInstrument> SoftBass() {
    return std::make_shared<BassInstrument>(BassParams{.sawMix = 0.25,
                                                       .squareMix = 0.15,
                                                       .subMix = 0.85,
                                                       .cutoffHz = 300.0,
                                                       .envelopeHz = 500.0,
                                                       .filterDecaySeconds = 0.3,
                                                       .resonance = 0.7,
                                                       .drive = 1.0,
                                                       .amp = {0.008, 0.6, 0.75, 0.2}});
}

std::shared_ptr<PadInstrument> Strings() {
    return std::make_shared<PadInstrument>(PadParams{.voices = 4,
                                                     .detuneCents = 14.0,
                                                     .triangleMix = 0.3,
                                                     .cutoffHz = 1400.0,
                                                     .cutoffDriftHz = 350.0,
                                                     .driftRateHz = 0.12,
                                                     .resonance = 0.5,
                                                     .amp = {0.8, 0.8, 0.9, 1.4}});
}

std::shared_ptr<KickDrum> RoundKick() {
    // The pitch falls only 62 Hz, from 110 to 48, and both the click and the drive are far below
    // the KickParams defaults, so the hit is soft and has little attack.
    return std::make_shared<KickDrum>(KickParams{.startHz = 110.0,
                                                 .endHz = 48.0,
                                                 .pitchDecaySeconds = 0.08,
                                                 .decaySeconds = 0.4,
                                                 .clickMix = 0.08,
                                                 .drive = 1.1});
}

std::shared_ptr<SnareDrum> BrushSnare() {
    return std::make_shared<SnareDrum>(SnareParams{.toneHz = 240.0,
                                                   .toneDecaySeconds = 0.04,
                                                   .noiseDecaySeconds = 0.16,
                                                   .noiseMix = 0.8,
                                                   .noiseHighPassHz = 1500.0,
                                                   .brightness = 0.25});
}

std::shared_ptr<HiHat> SoftHat() {
    return std::make_shared<HiHat>(HiHatParams{.decaySeconds = 0.05, .highPassHz = 7000.0, .metalMix = 0.25});
}

// Sections, in bars.
constexpr int kIntro = 0;
// Each constant is the bar a section starts on and also the end of the one before it, counted from
// 0. Moving one means changing the chord list and the melodies too, because they are written out
// for these lengths.
constexpr int kVerse = 4;
constexpr int kChorus = 12;
constexpr int kVerse2 = 20;
constexpr int kOutro = 28;
constexpr int kEnd = 32;

}  // namespace

Song CreditsTheme() {
    Song song;
    song.bpm = 92.0;
    song.beatsPerBar = 4;
    // 32 bars of four beats are 128 beats, about 83 seconds at 92 BPM.
    song.bars = kEnd;
    song.reverb = ReverbParams{.roomSize = 0.85, .damping = 0.45, .preDelaySeconds = 0.03};
    // Three quarters of a beat is a dotted eighth, so echoes fall between the eighth notes of the
    // tune instead of on top of them. At 92 BPM that is 0.49 s.
    song.echoBeats = 0.75;
    song.echoFeedback = 0.25;
    const double bar = song.BarBeats();
    // Turns a bar number into a beat position: bar 12, the chorus, is beat 48.
    const auto at = [bar](int barIndex) { return barIndex * bar; };

    // These references stay in use while further tracks are added, so Song has to keep its tracks
    // where adding one does not move the others.
    Track& kick = song.AddTrack("kick", RoundKick(), 0.95f, 0.05f);
    Track& snare = song.AddTrack("snare", BrushSnare(), 0.55f, 0.25f);
    Track& hat = song.AddTrack("hat", SoftHat(), 0.9f, 0.15f);
    Track& bass = song.AddTrack("bass", SoftBass(), 0.42f, 0.05f);
    Track& piano = song.AddTrack("piano", Piano(), 0.46f, 0.35f, 0.1f);
    Track& celesta = song.AddTrack("celesta", Celesta(), 0.62f, 0.4f, 0.2f);
    Track& horn = song.AddTrack("horn", Horn(), 0.7f, 0.35f, 0.15f);
    Track& strings = song.AddTrack("strings", Strings(), 0.24f, 0.5f);

    // Two chords a bar; the chorus lifts to F and G and lands on the relative minor before home.
    const std::vector<ChordSpan> chords = ParseProgression(
        "C G/B Am F C G F G | C G/B Am F C G F G | C G/B Am F Dm G C C |"
        "F G Em Am F G C C | F G Em Am F G C C |"
        "C G/B Am F C G F G | C G/B Am F Dm G C C | F G Am F C G C C",
        bar / 2);
    // The list holds 64 chords of two beats, exactly the 128 beats of the song. A slice keeps its
    // place in the song, which is why the parts built from it are added at 0.0, whereas melodies
    // count from their own start and are added at their section's beat.
    const auto section = [&](int from, int to) { return SliceProgression(chords, at(from), at(to)); };

    // Piano: broken chords over the intro and verses, full strikes in the chorus.
    piano.Add(Arpeggio(section(kIntro, kChorus), "1 2 3 2", kEighth, 60, 0.6f), 0.0);
    // The strikes fall after 3, 3 and 2 eighths, so the middle one comes just before the bar's
    // second chord, on the "and" of beat two.
    piano.Add(ChordHits(section(kChorus, kVerse2), "x - - x - - x -", kEighth, 64, 0.65f), 0.0);
    piano.Add(Arpeggio(section(kVerse2, kOutro), "1 2 3 4", kEighth, 60, 0.6f), 0.0);
    piano.Add(ChordHits(section(kOutro, kEnd), "x - - - - - - -", kEighth, 64, 0.55f), 0.0);

    // The bass rests through the intro and enters together with the kick and the hat at the verse.
    bass.Add(BassLine(section(kVerse, kChorus), "R - - - 5 - - -", kEighth, 36, 0.8f), 0.0);
    bass.Add(BassLine(section(kChorus, kVerse2), "R - - R 5 - O -", kEighth, 36, 0.85f), 0.0);
    bass.Add(BassLine(section(kVerse2, kOutro), "R - - - 5 - - -", kEighth, 36, 0.8f), 0.0);
    bass.Add(BassLine(section(kOutro, kEnd), "R - - - - - - -", kEighth, 36, 0.7f), 0.0);
    // The strings wait for the chorus and then hold through the second verse, so the band grows in
    // two steps: rhythm at bar 4, pads and snare at bar 12.
    strings.Add(ChordPads(section(kChorus, kOutro), 62, 0.7f), 0.0);
    strings.Add(ChordPads(section(kOutro, kEnd), 62, 0.5f), 0.0);

    // A gentle walk: kick on one and three, brushed backbeat, soft eighths on the hat.
    const auto walk = ParseDrums("X.......x.......", kSixteenth);
    const auto brush = ParseDrums("....x.......x...", kSixteenth, 0.8f);
    const auto eighths = ParseDrums("x.o.x.o.x.o.x.o.", kSixteenth, 0.7f);
    // The end of the range is exclusive, so the last kick bar is 27 and the outro from bar 28 has
    // no drums at all.
    kick.AddRepeated(walk, bar, at(kVerse), at(kOutro));
    snare.AddRepeated(brush, bar, at(kChorus), at(kOutro));
    hat.AddRepeated(eighths, bar, at(kVerse), at(kOutro));

    // Eight bars of eight tokens, the exact length of a verse. A dash holds the note before it and
    // a dot is a rest, so the last note of each half leaves a quarter of silence to breathe.
    const auto verse = ParseMelody(
        "E5 - - D5 C5 - D5 - | E5 - G5 - - - - - | A5 - G5 - E5 - C5 - | D5 - - - - - . . |"
        "E5 - - D5 C5 - D5 - | E5 - G5 - C6 - - - | A5 - - G5 F5 - D5 - | C5 - - - - - . .",
        kEighth, 0.75f);
    const auto chorus = ParseMelody(
        "A5 - - - G5 - - - | G5 - E5 - D5 - C5 - | A5 - - G5 - - E5 - | C5 - - - - - . . |"
        "A5 - - - G5 - - - | B5 - - A5 G5 - - - | G5 - E5 - D5 - E5 - | C5 - - - - - . .",
        kEighth, 0.8f);
    celesta.Add(Arpeggio(section(kIntro, kVerse), "1 . 2 . 3 . 5 .", kEighth, 72, 0.5f), 0.0);
    horn.Add(verse, at(kVerse));
    horn.Add(chorus, at(kChorus));
    // The celesta doubles the horn an octave above it, at half the velocity so that it colours the
    // tune without leading it.
    celesta.Add(ScaleVelocity(Transpose(chorus, 12), 0.5f), at(kChorus));
    // Here the roles swap: the horn takes the verse an octave up, and the celesta plays it softly
    // at the written pitch, which keeps the original line present underneath.
    horn.Add(Transpose(verse, 12), at(kVerse2));
    celesta.Add(ScaleVelocity(verse, 0.6f), at(kVerse2));
    // The figure goes up and comes back within a bar, on every other eighth, while horn and drums
    // are silent.
    celesta.Add(Arpeggio(section(kOutro, kEnd), "1 . 3 . 5 . 3 .", kEighth, 72, 0.45f), 0.0);
    return song;
}

}  // namespace synth
