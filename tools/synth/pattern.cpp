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

bool OnBeat(double beat) { return std::abs(beat - std::round(beat)) < 1e-6; }

int FloorDiv(int value, int divisor) { return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor); }

}  // namespace

int ParseNoteName(std::string_view name) {
    std::size_t used = 0;
    const std::optional<int> pitchClass = ParsePitchClass(name, used);
    if (!pitchClass || used >= name.size()) return -1;
    const std::string_view octaveText = name.substr(used);
    if (octaveText.size() != 1 || octaveText[0] < '0' || octaveText[0] > '8') return -1;
    const int octave = octaveText[0] - '0';
    // "Cb4" is written in octave 4 but sounds as B3; ParsePitchClass already wrapped it to 11.
    const bool wrappedDown = name[0] == 'C' && used == 2 && name[1] == 'b';
    const bool wrappedUp = name[0] == 'B' && used == 2 && name[1] == '#';
    return (octave + 1) * 12 + *pitchClass - (wrappedDown ? 12 : 0) + (wrappedUp ? 12 : 0);
}

std::vector<NoteEvent> ParseMelody(std::string_view text, double stepBeats, float velocity) {
    std::vector<NoteEvent> events;
    double beat = 0.0;
    bool holding = false;
    for (std::string_view token : SplitTokens(text)) {
        if (token == "|") continue;
        if (token == "-") {
            if (!holding) throw std::invalid_argument("'-' without a note to hold");
            events.back().lengthBeats += stepBeats;
        } else if (token == ".") {
            holding = false;
        } else {
            const int note = ParseNoteName(token);
            if (note < 0) throw std::invalid_argument("bad note '" + std::string(token) + "'");
            events.push_back(NoteEvent{beat, stepBeats, note, OnBeat(beat) ? velocity : velocity * kOffBeatFactor});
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

Scale MajorScale(int root) { return Scale{root, {0, 2, 4, 5, 7, 9, 11}}; }
Scale MinorScale(int root) { return Scale{root, {0, 2, 3, 5, 7, 8, 10}}; }

std::vector<NoteEvent> ShiftInScale(std::vector<NoteEvent> events, const Scale& scale, int degrees) {
    const int count = static_cast<int>(scale.steps.size());
    for (NoteEvent& event : events) {
        const int fromRoot = event.midiNote - scale.root;
        const int octave = FloorDiv(fromRoot, 12);
        const int within = fromRoot - octave * 12;
        // The scale degree at or below the note, and how far the note sits above it.
        int degree = 0;
        for (int d = 0; d < count; ++d) {
            if (scale.steps[static_cast<std::size_t>(d)] <= within) degree = d;
        }
        const int offset = within - scale.steps[static_cast<std::size_t>(degree)];
        const int target = degree + degrees;
        const int targetOctave = octave + FloorDiv(target, count);
        const int targetDegree = target - FloorDiv(target, count) * count;
        event.midiNote = scale.root + targetOctave * 12 + scale.steps[static_cast<std::size_t>(targetDegree)] + offset;
    }
    return events;
}

}  // namespace synth
