// The two level tracks. Both are built from sections (intro, verse A, chorus B, breakdown, returns of
// A with a harmony voice) so the minute-long loop tells a small story instead of repeating four bars.
// Melodies are written one token per eighth note, drums one character per sixteenth.
#include <memory>
#include <string>

#include "tools/synth/bass_instrument.h"
#include "tools/synth/chord.h"
#include "tools/synth/chord_patterns.h"
#include "tools/synth/hi_hat.h"
#include "tools/synth/kick_drum.h"
#include "tools/synth/lead_instrument.h"
#include "tools/synth/music.h"
#include "tools/synth/pad_instrument.h"
#include "tools/synth/pattern.h"
#include "tools/synth/snare_drum.h"

namespace synth {
namespace {

// In beats, with a quarter note as one beat. A pattern's text and its step length belong together:
// sixteen tokens last one bar on kSixteenth but two bars on kEighth.
constexpr double kEighth = 0.5;
constexpr double kSixteenth = 0.25;

// The drum kit both level tracks share, tuned tight and punchy so it cuts through engine noise.
struct RockKit {
    // The members refer to tracks inside the Song given to AddRockKit, so a RockKit must not be
    // used after that Song is gone. Adding further tracks must not move these five either.
    Track& kick;
    Track& snare;
    Track& hat;
    Track& openHat;
    Track& crash;
};

// Both level songs call this, so a change to any sound or level here is heard in both tracks.
RockKit AddRockKit(Song& song) {
    // The pitch drops 125 Hz in 0.08 s, and the stronger click and drive than the KickParams
    // defaults give a harder attack. The 0.42 s tail just outlasts a beat at 150 BPM (0.4 s) and
    // just fits one at 140 (0.43 s).
    auto kick = std::make_shared<KickDrum>(KickParams{.startHz = 175.0,
                                                      .endHz = 50.0,
                                                      .pitchDecaySeconds = 0.08,
                                                      .decaySeconds = 0.42,
                                                      .clickMix = 0.4,
                                                      .drive = 2.0});
    auto snare = std::make_shared<SnareDrum>(SnareParams{.toneHz = 200.0,
                                                         .toneDecaySeconds = 0.11,
                                                         .noiseDecaySeconds = 0.22,
                                                         .noiseMix = 0.85,
                                                         .noiseHighPassHz = 1500.0,
                                                         .brightness = 0.65});
    auto hat = std::make_shared<HiHat>(HiHatParams{.decaySeconds = 0.045, .highPassHz = 7500.0});
    // Open hat and crash come from the same instrument as the closed hat, with a longer decay and
    // a lower high-pass corner. Each has a track of its own, so its level and its rhythm can be
    // set apart from the closed hat's.
    auto openHat = std::make_shared<HiHat>(HiHatParams{.decaySeconds = 0.28, .highPassHz = 6800.0});
    // The 1.8 s decay is longer than a bar in either song (1.6 s at 150 BPM, 1.71 s at 140), so
    // one stroke on a section's first beat covers the whole change.
    auto crash = std::make_shared<HiHat>(
        HiHatParams{.decaySeconds = 1.8, .highPassHz = 4200.0, .metalMix = 0.35, .pitch = 0.8});
    // Values in a braced list are evaluated from left to right, so the tracks are added in this
    // order. The order must also match the members of RockKit: all five have the same type, and
    // the compiler would not notice a swap.
    return RockKit{song.AddTrack("kick", kick, 0.8f, 0.04f), song.AddTrack("snare", snare, 1.1f, 0.22f),
                   song.AddTrack("hat", hat, 1.8f, 0.05f), song.AddTrack("open hat", openHat, 0.7f, 0.08f),
                   song.AddTrack("crash", crash, 0.55f, 0.25f)};
}

// Sections of "Volt Run", in bars.
constexpr int kRunIntro = 0;
// Section starts in bars, counted from 0, each also serving as the end of the section before.
// Verses and chorus are eight bars, intro and breakdown four; the drum loop and the written
// melodies rely on those lengths.
constexpr int kRunVerse = 4;
constexpr int kRunVerse2 = 12;
constexpr int kRunChorus = 20;
constexpr int kRunBreak = 28;
constexpr int kRunVerse3 = 32;
constexpr int kRunEnd = 40;

}  // namespace

Song LevelTheme1() {
    Song song;
    song.bpm = 150.0;
    song.beatsPerBar = 4;
    // 40 bars of four beats at 150 BPM make a loop of 64 seconds.
    song.bars = kRunEnd;
    song.reverb = ReverbParams{.roomSize = 0.6, .damping = 0.45, .preDelaySeconds = 0.018};
    // A dotted eighth, 0.3 s at this tempo. Against a tune in eighths (0.2 s) the first echo lands
    // halfway between two notes.
    song.echoBeats = 0.75;
    song.echoFeedback = 0.3;
    const double bar = song.BarBeats();
    // Turns a bar number into beats, the unit Add and AddRepeated work in: the chorus at bar 20
    // starts on beat 80.
    const auto at = [bar](int barIndex) { return barIndex * bar; };

    RockKit kit = AddRockKit(song);
    Track& bass = song.AddTrack("bass",
                                std::make_shared<BassInstrument>(BassParams{.sawMix = 0.7,
                                                                            .squareMix = 0.3,
                                                                            .subMix = 0.45,
                                                                            .cutoffHz = 200.0,
                                                                            .envelopeHz = 2200.0,
                                                                            .filterDecaySeconds = 0.16,
                                                                            .resonance = 1.3,
                                                                            .drive = 2.2,
                                                                            .amp = {0.002, 0.2, 0.85, 0.05}}),
                                0.36f, 0.0f);
    // Vibrato begins after 0.22 s, just longer than an eighth at 150 BPM (0.2 s), so quick notes
    // stay straight. A note of three eighths lasts 0.6 s and has full depth from 0.47 s on. The
    // pulse width moves between 0.18 and 0.42.
    Track& lead = song.AddTrack("lead",
                                std::make_shared<LeadInstrument>(LeadParams{.pulseMix = 0.5,
                                                                            .sawMix = 0.5,
                                                                            .pulseWidth = 0.3,
                                                                            .pwmDepth = 0.12,
                                                                            .pwmRateHz = 0.6,
                                                                            .detuneCents = 8.0,
                                                                            .vibratoSemitones = 0.25,
                                                                            .vibratoRateHz = 5.8,
                                                                            .vibratoDelaySeconds = 0.22,
                                                                            .cutoffHz = 2600.0,
                                                                            .envelopeHz = 3000.0,
                                                                            .filterDecaySeconds = 0.35,
                                                                            .resonance = 1.0,
                                                                            .amp = {0.004, 0.3, 0.75, 0.1}}),
                                0.9f, 0.2f, 0.18f);
    // Darker than the lead, so it stays behind it: at full velocity the filter opens to 3300 Hz
    // here and to 5600 Hz there. The near-square pulse also sets it apart from the lead's narrower
    // one.
    Track& harmony =
        song.AddTrack("harmony",
                      std::make_shared<LeadInstrument>(LeadParams{.pulseMix = 0.7,
                                                                  .sawMix = 0.3,
                                                                  .pulseWidth = 0.5,
                                                                  .pwmDepth = 0.05,
                                                                  .pwmRateHz = 0.4,
                                                                  .detuneCents = 5.0,
                                                                  .vibratoSemitones = 0.2,
                                                                  .vibratoRateHz = 5.3,
                                                                  .vibratoDelaySeconds = 0.3,
                                                                  .cutoffHz = 1800.0,
                                                                  .envelopeHz = 1500.0,
                                                                  .filterDecaySeconds = 0.3,
                                                                  .resonance = 0.8,
                                                                  .amp = {0.006, 0.3, 0.7, 0.12}}),
                      0.36f, 0.25f, 0.1f);
    // A pluck: with no sustain level the sound dies away by itself, at about the pace of the
    // sixteenths it plays (0.1 s each). The detune is left out because there is no saw for it to
    // act on.
    Track& arp = song.AddTrack("arp",
                               std::make_shared<LeadInstrument>(LeadParams{.pulseMix = 1.0,
                                                                           .sawMix = 0.0,
                                                                           .pulseWidth = 0.25,
                                                                           .pwmDepth = 0.1,
                                                                           .pwmRateHz = 0.3,
                                                                           .vibratoSemitones = 0.0,
                                                                           .cutoffHz = 1500.0,
                                                                           .envelopeHz = 2800.0,
                                                                           .filterDecaySeconds = 0.09,
                                                                           .resonance = 1.1,
                                                                           .amp = {0.001, 0.12, 0.0, 0.05}}),
                               0.56f, 0.2f, 0.3f);
    Track& pad = song.AddTrack("pad", std::make_shared<PadInstrument>(PadParams{}), 0.2f, 0.4f);

    // The harmony of the whole loop. The chorus climbs to B major, the dominant, so the breakdown
    // lands back home on E minor; the last bars sit on D, which pulls into the intro's E minor.
    const std::vector<ChordSpan> chords = ParseProgression(
        "Em C G D | Em C G D Em C G D | Em C G D Em C D D | C D G Em C D B B | Em C Am B | Em C G D Em C D D",
        bar);
    // The progression has 40 chords of one bar, one for each bar of the song; the bar lines in the
    // text only group them by section. Slices keep their song position, so parts made from them
    // are added at 0.0, not at the section's start.
    const auto section = [&](int from, int to) { return SliceProgression(chords, at(from), at(to)); };

    // Drums.
    const auto rockKick = ParseDrums("X.....x.X.......", kSixteenth);
    // The snare sounds on beats two and four, which the rock kick leaves free with its hits on
    // one, three and the "and" of two.
    const auto backbeat = ParseDrums("....X.......X...", kSixteenth);
    const auto eighthHats = ParseDrums("x.o.x.o.x.o.x.o.", kSixteenth);
    const auto fillKick = ParseDrums("X.......X.......", kSixteenth);
    // After beat two the snare skips to the "and" of three and then fills beat four with
    // sixteenths, running straight into the next section's crash.
    const auto fillSnare = ParseDrums("....X.....x.XxXX", kSixteenth);
    const auto floorKick = ParseDrums("X...X...X...X...", kSixteenth);
    // The closed hat leaves every third sixteenth of the beat empty. That is exactly where
    // offbeatOpen strikes, so the two hats interlock and do not sound together.
    const auto chorusHats = ParseDrums("x..ox..ox..ox..o", kSixteenth);
    const auto offbeatOpen = ParseDrums("..X...X...X...X.", kSixteenth);
    const auto halfKick = ParseDrums("X.........x.....", kSixteenth);
    // One stroke on beat three in place of two and four makes the beat feel half as fast, although
    // the tempo is unchanged.
    const auto halfSnare = ParseDrums("........X.......", kSixteenth);
    const auto quarterHats = ParseDrums("x...x...x...x...", kSixteenth, 0.8f);
    // The strokes double in density halfway, from eighths to sixteenths, and get their accents in
    // the last beat.
    const auto buildSnare = ParseDrums("o.o.o.o.xxxxXXXX", kSixteenth);
    // A single step is enough, because the length of the sound comes from the crash instrument's
    // decay and not from the pattern.
    const auto crash = ParseDrums("X", kSixteenth);

    // Intro: kick and hats, the band joins on bar 3, a fill leads into the verse.
    kit.kick.AddRepeated(floorKick, bar, at(kRunIntro), at(kRunIntro + 2));
    // The hats run through all four intro bars, holding the pulse together while the kick pattern
    // below changes twice.
    kit.hat.AddRepeated(eighthHats, bar, at(kRunIntro), at(kRunIntro + 4));
    kit.kick.Add(rockKick, at(kRunIntro + 2));
    kit.snare.Add(backbeat, at(kRunIntro + 2));
    kit.kick.Add(fillKick, at(kRunIntro + 3));
    kit.snare.Add(fillSnare, at(kRunIntro + 3));
    kit.crash.Add(crash, at(kRunIntro));

    // Verses: a rock beat with a fill at the end of every eight bars.
    for (int start : {kRunVerse, kRunVerse2, kRunVerse3}) {
        // The range ends before bar start + 7, which is left to the fill. Running it to start + 8
        // would lay the groove over the fill. For the verse at bar 4, the beat covers bars 4 to 10
        // and the fill is bar 11.
        kit.kick.AddRepeated(rockKick, bar, at(start), at(start + 7));
        kit.snare.AddRepeated(backbeat, bar, at(start), at(start + 7));
        // Unlike kick and snare, the hats play on through the fill bar.
        kit.hat.AddRepeated(eighthHats, bar, at(start), at(start + 8));
        kit.kick.Add(fillKick, at(start + 7));
        // In the last verse this is bar 39, the final one, so the fill leads over the loop point
        // into the crash that opens the intro.
        kit.snare.Add(fillSnare, at(start + 7));
        kit.crash.Add(crash, at(start));
    }
    // Chorus: four on the floor with open hats on the off-beats lifts the energy.
    kit.kick.AddRepeated(floorKick, bar, at(kRunChorus), at(kRunBreak));
    // Only the snare stops a bar early for the fill; the kick keeps its four beats up to the
    // breakdown.
    kit.snare.AddRepeated(backbeat, bar, at(kRunChorus), at(kRunBreak - 1));
    kit.snare.Add(fillSnare, at(kRunBreak - 1));
    kit.hat.AddRepeated(chorusHats, bar, at(kRunChorus), at(kRunBreak));
    kit.openHat.AddRepeated(offbeatOpen, bar, at(kRunChorus), at(kRunBreak));
    kit.crash.Add(crash, at(kRunChorus));
    // A second crash marks the middle of the chorus, where the tune starts its opening phrase
    // again.
    kit.crash.Add(crash, at(kRunChorus + 4));
    // Breakdown: half time, then a snare build back into the verse.
    kit.kick.AddRepeated(halfKick, bar, at(kRunBreak), at(kRunVerse3));
    // The snare leaves the last breakdown bar, 31, to the build, while the half-time kick and the
    // quarter hats go on beneath it.
    kit.snare.AddRepeated(halfSnare, bar, at(kRunBreak), at(kRunVerse3 - 1));
    kit.snare.Add(buildSnare, at(kRunVerse3 - 1));
    kit.hat.AddRepeated(quarterHats, bar, at(kRunBreak), at(kRunVerse3));
    kit.crash.Add(crash, at(kRunBreak));

    // Bass: the 3-3-2 pulse in the intro, driving eighths in the verses, octaves in the chorus.
    bass.Add(BassLine(section(kRunIntro, kRunVerse), "R . . R . . R .", kEighth, 28, 0.9f), 0.0);
    // One call covers both the first and the second verse, bars 4 to 19, as the bass does not
    // change between them.
    bass.Add(BassLine(section(kRunVerse, kRunChorus), "R R O R R R O R", kEighth, 28, 0.9f), 0.0);
    bass.Add(BassLine(section(kRunChorus, kRunBreak), "R O R O R O R O", kEighth, 28, 0.9f), 0.0);
    bass.Add(BassLine(section(kRunBreak, kRunVerse3), "R - - - - - R 5", kEighth, 28, 0.85f), 0.0);
    bass.Add(BassLine(section(kRunVerse3, kRunEnd), "R R O R R R O R", kEighth, 28, 0.9f), 0.0);

    // Arpeggio and pad fill the sections where the lead rests or needs support.
    const std::string arpPattern = "1 2 3 4 5 4 3 2";
    // Eight sixteenths are two beats, so the figure runs twice over each one-bar chord. The
    // arpeggio is absent from the first verse and the chorus, which makes its return in the second
    // verse noticeable.
    arp.Add(Arpeggio(section(kRunIntro, kRunVerse), arpPattern, kSixteenth, 64, 0.7f), 0.0);
    arp.Add(Arpeggio(section(kRunVerse2, kRunChorus), arpPattern, kSixteenth, 64, 0.55f), 0.0);
    arp.Add(Arpeggio(section(kRunBreak, kRunVerse3), arpPattern, kSixteenth, 64, 0.8f), 0.0);
    arp.Add(Arpeggio(section(kRunVerse3, kRunEnd), arpPattern, kSixteenth, 64, 0.55f), 0.0);
    // The pad enters with the chorus and is held on through the breakdown, so the harmony does not
    // drop out when the drums thin.
    pad.Add(ChordPads(section(kRunChorus, kRunVerse3), 67, 0.8f), 0.0);
    pad.Add(ChordPads(section(kRunVerse3, kRunEnd), 67, 0.5f), 0.0);

    // The verse tune: a 3-3-2 figure climbing the chord, answered a bar later.
    const auto verse = ParseMelody(
        "E5 - - G5 - - B5 - | A5 - - G5 - - E5 - | D5 - - G5 - - B5 - | A5 - - F#5 - - D5 - |"
        "E5 - - G5 - - B5 - | C6 - - B5 - - G5 - | B5 - A5 - G5 - D5 - | F#5 - - - E5 - D5 -",
        kEighth, 0.85f);
    // The second verse keeps the first half and climbs higher into the chorus.
    const auto verse2 = ParseMelody(
        "E5 - - G5 - - B5 - | A5 - - G5 - - E5 - | D5 - - G5 - - B5 - | A5 - - F#5 - - D5 - |"
        "G5 - - B5 - - E6 - | E6 - - D6 - - C6 - | D6 - - A5 - - F#5 - | A5 - - - G5 - F#5 -",
        kEighth, 0.85f);
    // Bars seven and eight stand on the B major chord. The D#6 there is its third, a note from
    // outside the natural E minor scale, and it gives the pull back to E minor. Changing that
    // chord means changing this note.
    const auto chorus = ParseMelody(
        "E5 - G5 - C6 - - - | D6 - - - A5 - - - | B5 - D6 - G5 - - - | G5 - - - F#5 - E5 - |"
        "E5 - G5 - C6 - - - | D6 - - - E6 - F#6 - | D#6 - - - - - B5 - | F#5 - - - - - . .",
        kEighth, 0.9f);
    lead.Add(verse, at(kRunVerse));
    // Its last four bars rise to E6 and end on F#5, a step above the E5 that opens the chorus.
    lead.Add(verse2, at(kRunVerse2));
    // The same beat is given twice for different reasons. Inside HarmonyBelow it places the melody
    // over the right chords of the full list; outside it places the finished line in the song. If
    // the two differed, the harmony would follow another section's chords.
    harmony.Add(HarmonyBelow(verse2, chords, at(kRunVerse2)), at(kRunVerse2));
    lead.Add(chorus, at(kRunChorus));
    harmony.Add(HarmonyBelow(chorus, chords, at(kRunChorus)), at(kRunChorus));
    // The third verse can reuse verse2 because bars 32 to 39 have the same eight chords as bars 12
    // to 19.
    lead.Add(verse2, at(kRunVerse3));
    harmony.Add(HarmonyBelow(verse2, chords, at(kRunVerse3)), at(kRunVerse3));
    // In the breakdown the harmony voice hums the chord roots an octave up, quietly.
    harmony.Add(ScaleVelocity(ParseMelody("B4 - - - - - - - | C5 - - - - - - - | C5 - - - - - - - |"
                                          "B4 - - - - - - -",
                                          kEighth),
                              0.7f),
                at(kRunBreak));
    return song;
}

namespace {

// Sections of "Spark Highway", in bars.
constexpr int kHighwayIntro = 0;
// As in the other song, each constant is both a start and the previous section's end. The second
// chorus is only four bars long, so it has a melody of its own.
constexpr int kHighwayVerse = 4;
constexpr int kHighwayChorus = 12;
constexpr int kHighwayBreak = 20;
constexpr int kHighwayVerse2 = 24;
constexpr int kHighwayChorus2 = 32;
constexpr int kHighwayEnd = 36;

}  // namespace

Song LevelTheme2() {
    Song song;
    song.bpm = 140.0;
    song.beatsPerBar = 4;
    // 36 bars of four beats at 140 BPM last just under 62 seconds.
    song.bars = kHighwayEnd;
    song.reverb = ReverbParams{.roomSize = 0.65, .damping = 0.4, .preDelaySeconds = 0.02};
    // A dotted eighth again, but 0.32 s at this slower tempo, because the delay is given in beats
    // and follows the BPM.
    song.echoBeats = 0.75;
    song.echoFeedback = 0.35;
    const double bar = song.BarBeats();
    const auto at = [bar](int barIndex) { return barIndex * bar; };

    RockKit kit = AddRockKit(song);
    Track& bass = song.AddTrack("bass",
                                std::make_shared<BassInstrument>(BassParams{.sawMix = 0.35,
                                                                            .squareMix = 0.65,
                                                                            .subMix = 0.5,
                                                                            .cutoffHz = 260.0,
                                                                            .envelopeHz = 1600.0,
                                                                            .filterDecaySeconds = 0.12,
                                                                            .resonance = 1.5,
                                                                            .drive = 1.8,
                                                                            .amp = {0.002, 0.15, 0.8, 0.04}}),
                                0.34f, 0.0f);
    // A narrow pulse: the nasal lead of old handheld consoles.
    Track& lead = song.AddTrack("lead",
                                std::make_shared<LeadInstrument>(LeadParams{.pulseMix = 0.85,
                                                                            .sawMix = 0.15,
                                                                            .pulseWidth = 0.14,
                                                                            .pwmDepth = 0.06,
                                                                            .pwmRateHz = 0.5,
                                                                            .detuneCents = 6.0,
                                                                            .vibratoSemitones = 0.3,
                                                                            .vibratoRateHz = 6.0,
                                                                            .vibratoDelaySeconds = 0.18,
                                                                            .cutoffHz = 3200.0,
                                                                            .envelopeHz = 2500.0,
                                                                            .filterDecaySeconds = 0.3,
                                                                            .resonance = 0.8,
                                                                            .amp = {0.003, 0.25, 0.7, 0.09}}),
                                0.7f, 0.18f, 0.22f);
    // A little triangle softens the tone, and with 2000 Hz plus a sweep of 1200 the filter stays
    // well below the lead's 3200 plus 2500, so the second voice does not cover the first.
    Track& harmony =
        song.AddTrack("harmony",
                      std::make_shared<LeadInstrument>(LeadParams{.pulseMix = 0.6,
                                                                  .sawMix = 0.2,
                                                                  .triangleMix = 0.2,
                                                                  .pulseWidth = 0.4,
                                                                  .pwmDepth = 0.05,
                                                                  .pwmRateHz = 0.4,
                                                                  .detuneCents = 4.0,
                                                                  .vibratoSemitones = 0.15,
                                                                  .vibratoRateHz = 5.5,
                                                                  .vibratoDelaySeconds = 0.3,
                                                                  .cutoffHz = 2000.0,
                                                                  .envelopeHz = 1200.0,
                                                                  .filterDecaySeconds = 0.3,
                                                                  .resonance = 0.8,
                                                                  .amp = {0.005, 0.3, 0.7, 0.12}}),
                      0.42f, 0.25f, 0.1f);
    // With a width swing of 0 the pulse stays a steady square, so the rate is left out. As in the
    // first song, the sustain is zero and the notes die away by themselves.
    Track& arp = song.AddTrack("arp",
                               std::make_shared<LeadInstrument>(LeadParams{.pulseMix = 0.7,
                                                                           .sawMix = 0.3,
                                                                           .pulseWidth = 0.5,
                                                                           .pwmDepth = 0.0,
                                                                           .detuneCents = 6.0,
                                                                           .vibratoSemitones = 0.0,
                                                                           .cutoffHz = 1200.0,
                                                                           .envelopeHz = 3500.0,
                                                                           .filterDecaySeconds = 0.12,
                                                                           .resonance = 1.4,
                                                                           .amp = {0.001, 0.14, 0.0, 0.05}}),
                               0.72f, 0.22f, 0.3f);
    Track& pad = song.AddTrack("pad",
                               std::make_shared<PadInstrument>(PadParams{.voices = 4,
                                                                         .detuneCents = 14.0,
                                                                         .triangleMix = 0.25,
                                                                         .cutoffHz = 1800.0,
                                                                         .cutoffDriftHz = 600.0,
                                                                         .driftRateHz = 0.17,
                                                                         .resonance = 0.8,
                                                                         .amp = {0.5, 0.6, 0.85, 1.0}}),
                               0.17f, 0.45f);

    // I-V-vi-IV in the verse; the chorus starts on IV and reaches the tonic only at its end. The last
    // bars end on A, which rises into the intro's B minor.
    const std::vector<ChordSpan> chords = ParseProgression(
        "Bm G D A | D A Bm G D A G A | G A F#m Bm G A D D | Bm G Em A | D A Bm G D A G A | G A Bm A", bar);
    // The list has 36 one-bar chords to match the 36 bars. A section added to the song needs its
    // chords inserted at the same place, or every later slice would shift.
    const auto section = [&](int from, int to) { return SliceProgression(chords, at(from), at(to)); };

    const auto floorKick = ParseDrums("X...X...X...X...", kSixteenth);
    const auto backbeat = ParseDrums("....X.......X...", kSixteenth);
    const auto offbeatOpen = ParseDrums("..X...X...X...X.", kSixteenth);
    // The third stroke of each beat coincides with the open hat, so the closed hat thickens the
    // off-beat here where the first song's chorus pattern avoids it.
    const auto sixteenthHats = ParseDrums("xoo.xoo.xoo.xoo.", kSixteenth);
    // A longer fill than in the first song: the sixteenths start on beat three and take up half
    // the bar.
    const auto fillSnare = ParseDrums("....X...XxXxXXXX", kSixteenth);
    const auto breakKick = ParseDrums("X.......X.......", kSixteenth);
    // These closed hats fall on the same off-beats as the open hat, which rests in the breakdown,
    // so the pulse carries on in a thinner sound.
    const auto breakHats = ParseDrums("..x...x...x...x.", kSixteenth, 0.7f);
    // The strokes speed up within the bar: quarters for two beats, eighths for the third and
    // sixteenths for the fourth.
    const auto buildSnare = ParseDrums("x...x...x.x.xxxx", kSixteenth);
    const auto crash = ParseDrums("X", kSixteenth);

    // Intro: kick and off-beat hats only; the snare enters for the verse.
    kit.kick.AddRepeated(floorKick, bar, at(kHighwayIntro), at(kHighwayBreak));
    // Kick and open hat run unbroken from the intro to the end of the first chorus, bars 0 to 19,
    // so the sections differ in what is laid on top.
    kit.openHat.AddRepeated(offbeatOpen, bar, at(kHighwayIntro), at(kHighwayBreak));
    // The build fills bar 3, the last of the intro, so the snare is first heard one bar before the
    // verse.
    kit.snare.Add(buildSnare, at(kHighwayVerse - 1));
    for (int start : {kHighwayVerse, kHighwayVerse2}) {
        // Seven bars of backbeat and one of fill. Kick and hats are not handled in this loop
        // because their ranges span several sections.
        kit.snare.AddRepeated(backbeat, bar, at(start), at(start + 7));
        kit.snare.Add(fillSnare, at(start + 7));
        kit.crash.Add(crash, at(start));
    }
    // Choruses add sixteenth hats.
    kit.snare.AddRepeated(backbeat, bar, at(kHighwayChorus), at(kHighwayBreak - 1));
    // The fill takes bar 19, which the backbeat range above leaves free.
    kit.snare.Add(fillSnare, at(kHighwayBreak - 1));
    kit.hat.AddRepeated(sixteenthHats, bar, at(kHighwayChorus), at(kHighwayBreak));
    kit.crash.Add(crash, at(kHighwayChorus));
    kit.crash.Add(crash, at(kHighwayIntro));
    // Breakdown: the beat thins out, then builds back.
    kit.kick.AddRepeated(breakKick, bar, at(kHighwayBreak), at(kHighwayVerse2 - 1));
    kit.hat.AddRepeated(breakHats, bar, at(kHighwayBreak), at(kHighwayVerse2));
    kit.kick.Add(floorKick, at(kHighwayVerse2 - 1));
    kit.snare.Add(buildSnare, at(kHighwayVerse2 - 1));
    kit.crash.Add(crash, at(kHighwayBreak));
    // Verse two and the short last chorus run four on the floor again.
    kit.kick.AddRepeated(floorKick, bar, at(kHighwayVerse2), at(kHighwayEnd));
    kit.openHat.AddRepeated(offbeatOpen, bar, at(kHighwayVerse2), at(kHighwayEnd));
    // The last chorus has three bars of backbeat, and the fill in bar 35 leads over the loop point
    // into the intro's crash.
    kit.snare.AddRepeated(backbeat, bar, at(kHighwayChorus2), at(kHighwayEnd - 1));
    kit.snare.Add(fillSnare, at(kHighwayEnd - 1));
    kit.hat.AddRepeated(sixteenthHats, bar, at(kHighwayChorus2), at(kHighwayEnd));
    kit.crash.Add(crash, at(kHighwayChorus2));

    // Bass: octave eighths in the verses, a gallop in the choruses.
    const std::string octaves = "R O R O R O R O";
    // Each beat is an eighth followed by two sixteenths. The sixteen tokens need kSixteenth to fit
    // one bar, while the octave pattern has eight and needs kEighth.
    const std::string gallop = "R . R R R . R R R . R R R . R R";
    bass.Add(BassLine(section(kHighwayIntro, kHighwayVerse), octaves, kEighth, 26, 0.85f), 0.0);
    bass.Add(BassLine(section(kHighwayVerse, kHighwayChorus), octaves, kEighth, 26, 0.9f), 0.0);
    bass.Add(BassLine(section(kHighwayChorus, kHighwayBreak), gallop, kSixteenth, 26, 0.9f), 0.0);
    bass.Add(BassLine(section(kHighwayBreak, kHighwayVerse2), "R - - - - - 5_ -", kEighth, 26, 0.85f), 0.0);
    bass.Add(BassLine(section(kHighwayVerse2, kHighwayChorus2), octaves, kEighth, 26, 0.9f), 0.0);
    bass.Add(BassLine(section(kHighwayChorus2, kHighwayEnd), gallop, kSixteenth, 26, 0.9f), 0.0);

    // The order zigzags through the chord instead of climbing it in steps. At eight sixteenths it
    // takes two beats and plays twice per chord.
    const std::string arpPattern = "1 3 2 4 3 5 4 2";
    arp.Add(Arpeggio(section(kHighwayIntro, kHighwayVerse), arpPattern, kSixteenth, 62, 0.75f), 0.0);
    arp.Add(Arpeggio(section(kHighwayBreak, kHighwayVerse2), arpPattern, kSixteenth, 62, 0.8f), 0.0);
    arp.Add(Arpeggio(section(kHighwayVerse2, kHighwayChorus2), arpPattern, kSixteenth, 62, 0.5f), 0.0);
    // Pad and arpeggio take turns: the pad has the choruses, the arpeggio the intro and the second
    // verse, and they meet only in the breakdown.
    pad.Add(ChordPads(section(kHighwayChorus, kHighwayVerse2), 66, 0.8f), 0.0);
    pad.Add(ChordPads(section(kHighwayChorus2, kHighwayEnd), 66, 0.8f), 0.0);

    // The verse: a rising phrase that ties over the bar line, so the line leans forward.
    const auto verse = ParseMelody(
        "A4 - D5 - E5 F#5 - E5 | - - C#5 - A4 - - - | B4 - D5 - E5 F#5 - A5 | - - G5 - F#5 - E5 - |"
        "A4 - D5 - E5 F#5 - E5 | - - C#5 - E5 - A5 - | B5 - A5 - G5 - D5 - | E5 - - - - - . .",
        kEighth, 0.85f);
    const auto chorus = ParseMelody(
        "B5 - - A5 B5 - D6 - | C#6 - - - A5 - - - | A5 - - F#5 A5 - C#6 - | B5 - - - - - . . |"
        "B5 - - A5 B5 - D6 - | E6 - - - C#6 - A5 - | F#6 - - E6 D6 - C#6 - | D6 - - - - - . .",
        kEighth, 0.9f);
    // Opens like the chorus but turns away in its third bar, because the chords here go on to Bm
    // and A instead of F#m and Bm. It ends on C#6, the third of A, which leaves the phrase open
    // for the loop to continue.
    const auto lastChorus = ParseMelody(
        "B5 - - A5 B5 - D6 - | C#6 - - - A5 - - - | F#5 - - B5 - - D6 - | C#6 - - - - - . .", kEighth, 0.9f);
    lead.Add(verse, at(kHighwayVerse));
    lead.Add(chorus, at(kHighwayChorus));
    harmony.Add(HarmonyBelow(chorus, chords, at(kHighwayChorus)), at(kHighwayChorus));
    // The same tune fits again because bars 24 to 31 repeat the chords of bars 4 to 11. This time
    // the harmony voice joins in, so the return is fuller than the first verse.
    lead.Add(verse, at(kHighwayVerse2));
    harmony.Add(HarmonyBelow(verse, chords, at(kHighwayVerse2)), at(kHighwayVerse2));
    lead.Add(lastChorus, at(kHighwayChorus2));
    harmony.Add(HarmonyBelow(lastChorus, chords, at(kHighwayChorus2)), at(kHighwayChorus2));
    // A slow counter-line over the breakdown keeps a melody going while the beat thins.
    harmony.Add(ParseMelody("F#5 - - - - - D5 - | D5 - - - - - B4 - | B4 - - - - - G5 - | E5 - - - C#5 - - -",
                            kEighth, 0.75f),
                at(kHighwayBreak));
    return song;
}

}  // namespace synth
