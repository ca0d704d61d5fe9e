#pragma once
// The step notation the songs are written in. One token or character is one step of `stepBeats`:
//
//   melody  "E5 - - G5 - - B5 . | C6 - ..."   a note starts a note, "-" holds it one more step,
//                                             "." is a rest, "|" is a bar line for reading only
//   drums   "X...x...X.x.x..."                'X' accent, 'x' normal, 'o' ghost, '.' rest; spaces and
//                                             '|' are skipped
//
// The helpers below move and repeat the resulting notes.
#include <string_view>
#include <vector>

#include "tools/synth/song.h"

namespace synth {

// MIDI number of a note name with octave ("C4" is 60, "F#5" is 78, "Bb3" is 58); -1 if malformed.
int ParseNoteName(std::string_view name);

// Notes on a beat get `velocity`, notes between beats a little less, which gives lines a natural lilt.
// Throws std::invalid_argument on a malformed token.
std::vector<NoteEvent> ParseMelody(std::string_view text, double stepBeats, float velocity = 0.8f);

// Drum hits on `midiNote` (drums ignore pitch; it only names the hit).
std::vector<NoteEvent> ParseDrums(std::string_view text, double stepBeats, float velocity = 1.0f);

// `events` played `times` times, each copy `periodBeats` after the previous one.
std::vector<NoteEvent> Repeat(const std::vector<NoteEvent>& events, double periodBeats, int times);

std::vector<NoteEvent> Transpose(std::vector<NoteEvent> events, int semitones);

std::vector<NoteEvent> ScaleVelocity(std::vector<NoteEvent> events, float factor);

}  // namespace synth
