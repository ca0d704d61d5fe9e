#pragma once
// Chord symbols as musicians write them ("Em", "Fmaj7", "C/E", "Bbsus4") and progressions of them.
// The songs are written in these symbols so the harmony reads like a lead sheet; bass lines, pads
// and arpeggios are then derived from the chords.
#include <optional>
#include <string_view>
#include <vector>

namespace synth {

struct Chord {
    int root = 0;                // pitch class, 0 = C
    int bass = 0;                // pitch class of the bass note: the root unless written after a slash
    std::vector<int> intervals;  // semitones above the root, starting with 0
};

struct ChordSpan {
    Chord chord;
    double startBeat = 0.0;
    double lengthBeats = 4.0;
};

// The pitch class of a note letter with an optional '#' or 'b' ("F#" is 6); nullopt if not a note.
// `consumed` receives how many characters were read.
std::optional<int> ParsePitchClass(std::string_view text, std::size_t& consumed);

// Qualities: "" major, "m", "7", "maj7", "m7", "sus2", "sus4", "add9", "6", "m6", "dim", "aug", "9",
// "m9", "7sus4"; an optional "/X" sets the bass. nullopt for anything else.
std::optional<Chord> ParseChord(std::string_view symbol);

// Whitespace-separated chord symbols, each lasting `beatsPerToken`; "-" extends the previous chord by
// one more token and "|" (bar line, for reading) is skipped. Throws std::invalid_argument on an
// unknown symbol, since a typo in a song must stop the build rather than play a wrong chord.
std::vector<ChordSpan> ParseProgression(std::string_view text, double beatsPerToken);

// The chords of `chords` that start from `fromBeat` up to (not including) `toBeat`: one section of a
// song-long progression, for parts that play only in that section.
std::vector<ChordSpan> SliceProgression(const std::vector<ChordSpan>& chords, double fromBeat, double toBeat);

}  // namespace synth
