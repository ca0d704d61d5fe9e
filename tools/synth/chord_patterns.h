#pragma once
// Parts derived from a chord progression, so a song states its harmony once and the bass, pads,
// comping and arpeggios all follow it. Each pattern restarts at every chord change and is cut at the
// chord's end, like a player who keeps a figure and moves it to the next chord.
#include <string_view>
#include <vector>

#include "tools/synth/chord.h"
#include "tools/synth/song.h"

namespace synth {

// Bass tokens, one per step: "R" the bass note (the slash note if written), "O" an octave up, "3",
// "5" and "7" the chord's third, fifth and seventh above the root (an octave if it has no seventh),
// "5_" the fifth below, "-" hold, "." rest. Bass notes lie from `lowestNote` up to an octave above.
std::vector<NoteEvent> BassLine(const std::vector<ChordSpan>& chords, std::string_view pattern,
                                double stepBeats, int lowestNote, float velocity);

// Arpeggio tokens: "1" to "9" pick the chord's tones upwards from `lowestNote` (past the last tone
// they continue an octave higher), "-" hold, "." rest.
std::vector<NoteEvent> Arpeggio(const std::vector<ChordSpan>& chords, std::string_view pattern,
                                double stepBeats, int lowestNote, float velocity);

// Comping tokens: "x" strikes the whole chord, "-" holds, "." rests. Chords are voiced within half an
// octave of `centreNote`, which keeps voice leading smooth: common tones stay, the rest move by steps.
std::vector<NoteEvent> ChordHits(const std::vector<ChordSpan>& chords, std::string_view pattern,
                                 double stepBeats, int centreNote, float velocity);

// Every chord held for its whole length, voiced as in ChordHits.
std::vector<NoteEvent> ChordPads(const std::vector<ChordSpan>& chords, int centreNote, float velocity);

// A second voice under `melody` (whose beats count from `melodyStartBeat` in the song): each note
// becomes the highest tone of the chord sounding at that moment that lies at least a minor third
// below it. The harmony therefore always agrees with the chords, also where the tune passes through
// notes outside them.
std::vector<NoteEvent> HarmonyBelow(const std::vector<NoteEvent>& melody,
                                    const std::vector<ChordSpan>& chords, double melodyStartBeat);

// The chord's tones voiced within half an octave of `centreNote`, ascending.
std::vector<int> VoiceChord(const Chord& chord, int centreNote);

}  // namespace synth
