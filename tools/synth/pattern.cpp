/*
 * Turns step notation into note events timed in beats, and repeats, shifts or scales such lists.
 * Both parsers move a running beat forward one step at a time, so a symbol's place in the text
 * sets its start; a bad symbol throws and no partial list comes back. The helpers work on copies
 * and leave the caller's list as it was.
 */
#include "tools/synth/pattern.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/synth/chord.h"
#include "tools/synth/text_tokens.h"

namespace synth {
namespace {

constexpr float kOffBeatFactor = 0.85f;

bool OnBeat(double beat) {
    // Beats are summed from steps, so three steps of a third may miss 1.0 by a rounding error; the
    // tolerance still counts that as on the beat.
    return std::abs(beat - std::round(beat)) < 1e-6;
}

}  // namespace

int ParseNoteName(std::string_view name) {
    std::size_t used = 0;
    const std::optional<int> pitchClass = ParsePitchClass(name, used);
    // `used` is how much of the name the pitch class took up, and at least one character must
    // remain for the octave.
    if (!pitchClass || used >= name.size()) return -1;
    const std::string_view octaveText = name.substr(used);
    if (octaveText.size() != 1 || octaveText[0] < '0' || octaveText[0] > '8') return -1;
    const int octave = octaveText[0] - '0';
    // "Cb4" is written in octave 4 but sounds as B3; ParsePitchClass already wrapped it to 11.
    const bool wrappedDown = name[0] == 'C' && used == 2 && name[1] == 'b';
    const bool wrappedUp = name[0] == 'B' && used == 2 && name[1] == '#';
    // MIDI note 0 is the C of octave -1, hence the + 1. "C4" gives 5 * 12 + 0 = 60, "Cb4" gives 60
    // + 11 - 12 = 59, and "B#3" gives 48 + 0 + 12 = 60.
    return (octave + 1) * 12 + *pitchClass - (wrappedDown ? 12 : 0) + (wrappedUp ? 12 : 0);
}

std::vector<NoteEvent> ParseMelody(std::string_view text, double stepBeats, float velocity) {
    std::vector<NoteEvent> events;
    double beat = 0.0;
    bool holding = false;
    for (std::string_view token : SplitTokens(text)) {
        if (token == "-") {
            if (!holding) throw std::invalid_argument("'-' without a note to hold");
            events.back().lengthBeats += stepBeats;
        } else if (token == ".") {
            // Ends the hold, so a "-" after a rest throws instead of stretching the earlier note
            // across the gap.
            holding = false;
        } else {
            const int note = ParseNoteName(token);
            if (note < 0) throw std::invalid_argument("bad note '" + std::string(token) + "'");
            events.push_back(
                NoteEvent{beat, stepBeats, note, OnBeat(beat) ? velocity : velocity * kOffBeatFactor});
            holding = true;
        }
        beat += stepBeats;
    }
    return events;
}

std::vector<NoteEvent> ParseDrums(std::string_view text, double stepBeats, float velocity) {
    std::vector<NoteEvent> events;
    double beat = 0.0;
    for (char c : text) {
        float strength = 0.0f;
        switch (c) {
            case ' ':
            case '|':
                // Goes straight to the next character without advancing the beat, so spacing takes
                // no time. A '.' instead breaks out with strength zero and uses up its step.
                continue;
            case 'X':
                strength = 1.0f;
                break;
            case 'x':
                strength = 0.75f;
                break;
            case 'o':
                strength = 0.45f;
                break;
            case '.':
                break;
            default:
                throw std::invalid_argument(std::string("bad drum step '") + c + "'");
        }
        if (strength > 0.0f) events.push_back(NoteEvent{beat, stepBeats, 60, strength * velocity});
        beat += stepBeats;
    }
    return events;
}

std::vector<NoteEvent> Repeat(const std::vector<NoteEvent>& events, double periodBeats, int times) {
    std::vector<NoteEvent> result;
    // A negative count cast to an unsigned size would ask for a huge reservation; with max it
    // reserves nothing and the result is empty.
    result.reserve(events.size() * static_cast<std::size_t>(std::max(0, times)));
    for (int copy = 0; copy < times; ++copy) {
        for (NoteEvent event : events) {
            event.startBeat += copy * periodBeats;
            result.push_back(event);
        }
    }
    return result;
}

std::vector<NoteEvent> Transpose(std::vector<NoteEvent> events, int semitones) {
    for (NoteEvent& event : events) event.midiNote += semitones;
    return events;
}

std::vector<NoteEvent> ScaleVelocity(std::vector<NoteEvent> events, float factor) {
    for (NoteEvent& event : events) event.velocity *= factor;
    return events;
}

}  // namespace synth
