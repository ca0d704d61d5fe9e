/*
 * Turns chord text into pitch classes, intervals and beat positions. ParseProgression feeds each
 * token to ParseChord, which reads the root and any slash bass through ParsePitchClass and looks
 * the rest up in the quality table. The two symbol parsers report failure as nullopt, and
 * ParseProgression turns that into an exception naming the token.
 */
#include "tools/synth/chord.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "tools/synth/text_tokens.h"

namespace synth {
namespace {

struct Quality {
    std::string_view suffix;
    std::vector<int> intervals;
};

const std::vector<Quality>& Qualities() {
    static const std::vector<Quality> qualities = {
        {"", {0, 4, 7}},          {"m", {0, 3, 7}},          {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},  {"m7", {0, 3, 7, 10}},     {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},      {"add9", {0, 4, 7, 14}},   {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},     {"dim", {0, 3, 6}},        {"aug", {0, 4, 8}},
        {"9", {0, 4, 7, 10, 14}}, {"m9", {0, 3, 7, 10, 14}}, {"7sus4", {0, 5, 7, 10}},
    };
    return qualities;
}

}  // namespace

std::optional<int> ParsePitchClass(std::string_view text, std::size_t& consumed) {
    static constexpr std::array<int, 7> kLetterClasses = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    consumed = 0;
    if (text.empty() || text[0] < 'A' || text[0] > 'G') return std::nullopt;
    int pitchClass = kLetterClasses[static_cast<std::size_t>(text[0] - 'A')];
    consumed = 1;
    if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) {
        pitchClass += text[1] == '#' ? 1 : -1;
        consumed = 2;
    }
    // Wraps accidentals that leave the octave: "Cb" gives -1 and becomes 11, "B#" gives 12 and
    // becomes 0.
    return (pitchClass + 12) % 12;
}

std::optional<Chord> ParseChord(std::string_view symbol) {
    std::size_t used = 0;
    const std::optional<int> root = ParsePitchClass(symbol, used);
    if (!root) return std::nullopt;
    std::string_view rest = symbol.substr(used);
    Chord chord;
    chord.root = *root;
    chord.bass = *root;
    const std::size_t slash = rest.find('/');
    if (slash != std::string_view::npos) {
        std::size_t bassUsed = 0;
        const std::string_view bassText = rest.substr(slash + 1);
        const std::optional<int> bass = ParsePitchClass(bassText, bassUsed);
        // The bass must use up all the text after the slash, so "C/" and "C/Em" are both rejected.
        if (!bass || bassUsed != bassText.size()) return std::nullopt;
        chord.bass = *bass;
        rest = rest.substr(0, slash);
    }
    for (const Quality& quality : Qualities()) {
        // The whole remainder must match, so "maj7" is never taken for "m" with leftovers and the
        // table's order doesn't matter.
        if (quality.suffix == rest) {
            chord.intervals = quality.intervals;
            return chord;
        }
    }
    return std::nullopt;
}

std::vector<ChordSpan> ParseProgression(std::string_view text, double beatsPerToken) {
    std::vector<ChordSpan> spans;
    double beat = 0.0;
    for (std::string_view token : SplitTokens(text)) {
        if (token == "-") {
            if (spans.empty()) throw std::invalid_argument("a progression cannot start with '-'");
            // Only the last span grows, while `beat` advances for either kind of token: "C - G" at
            // 4 beats gives C at 0 lasting 8, then G at 8.
            spans.back().lengthBeats += beatsPerToken;
        } else {
            std::optional<Chord> chord = ParseChord(token);
            if (!chord) throw std::invalid_argument("unknown chord symbol '" + std::string(token) + "'");
            spans.push_back(ChordSpan{std::move(*chord), beat, beatsPerToken});
        }
        beat += beatsPerToken;
    }
    return spans;
}

std::vector<ChordSpan> SliceProgression(const std::vector<ChordSpan>& chords, double fromBeat,
                                        double toBeat) {
    std::vector<ChordSpan> slice;
    for (const ChordSpan& span : chords) {
        // The same tolerance at both ends puts a chord on a shared boundary into exactly one of
        // two adjoining sections, despite rounding. Chosen spans keep their song-long start beat
        // and full length, even past `toBeat`.
        if (span.startBeat >= fromBeat - 1e-9 && span.startBeat < toBeat - 1e-9) slice.push_back(span);
    }
    return slice;
}

}  // namespace synth
