/*
 * Derives note events from chord spans. BassLine, Arpeggio and ChordHits each hand FollowChords a
 * callback that turns one token into notes, while FollowChords itself handles timing, holds, rests
 * and accents. ChordPads skips the patterns and holds each voicing for its span, and HarmonyBelow
 * instead walks a finished melody and looks up the chord under each note. Pitch classes become
 * MIDI notes through NoteAtOrAbove.
 */
#include "tools/synth/chord_patterns.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "tools/synth/text_tokens.h"

namespace synth {
namespace {

// The lowest note at or above `lowest` with the given pitch class.
int NoteAtOrAbove(int pitchClass, int lowest) {
    // The remainder of a negative number is negative in C++, hence the second wrap. For pitch
    // class 0 and lowest 28, -28 % 12 is -4, which becomes 8 and gives note 36.
    const int offset = ((pitchClass - lowest) % 12 + 12) % 12;
    return lowest + offset;
}

// The notes one token stands for; empty for a rest. "-" is handled by the caller.
using TokenNotes = std::function<std::vector<int>(std::string_view token, const Chord& chord)>;

// Walks `pattern` over every chord: the shared part of all chord-following parts.
std::vector<NoteEvent> FollowChords(const std::vector<ChordSpan>& chords, std::string_view pattern,
                                    double stepBeats, float velocity, const TokenNotes& notesOf) {
    const std::vector<std::string_view> tokens = SplitTokens(pattern);
    // Both checks guard arithmetic below: the step length is a divisor and the token count a
    // modulus.
    if (tokens.empty() || stepBeats <= 0.0) throw std::invalid_argument("empty chord pattern");
    std::vector<NoteEvent> events;
    for (const ChordSpan& span : chords) {
        // Strike state belongs to one chord, so a "-" at the start of a span is silent instead of
        // stretching the previous chord's notes.
        std::size_t firstOfStrike = events.size();
        bool holding = false;
        // Rounding absorbs error in the division. A 4-beat chord at 0.5 has 8 steps: a 4-token
        // pattern plays twice, a 16-token one is cut halfway.
        const int steps = static_cast<int>(std::round(span.lengthBeats / stepBeats));
        for (int step = 0; step < steps; ++step) {
            const std::string_view token = tokens[static_cast<std::size_t>(step) % tokens.size()];
            const double beat = span.startBeat + step * stepBeats;
            if (token == "-") {
                if (holding) {
                    // Events from `firstOfStrike` on are the notes of the latest strike, so a held
                    // chord lengthens as a whole.
                    for (std::size_t i = firstOfStrike; i < events.size(); ++i)
                        events[i].lengthBeats += stepBeats;
                }
                continue;
            }
            // Cleared before the rest check, so a "-" after a "." stays silent.
            holding = false;
            if (token == ".") continue;
            firstOfStrike = events.size();
            // Steps off the whole beat play at 85% velocity, for example 0.68 instead of 0.8 at
            // beat 1.5. The tolerance keeps fractional steps that add up to a whole beat accented.
            const bool onBeat = std::abs(beat - std::round(beat)) < 1e-6;
            for (int note : notesOf(token, span.chord)) {
                events.push_back(NoteEvent{beat, stepBeats, note, onBeat ? velocity : velocity * 0.85f});
            }
            holding = events.size() > firstOfStrike;
        }
    }
    return events;
}

// The fallback covers chords with fewer intervals than the index asks for.
int ChordTone(const Chord& chord, std::size_t index, int fallback) {
    return index < chord.intervals.size() ? chord.intervals[index] : fallback;
}

}  // namespace

std::vector<int> VoiceChord(const Chord& chord, int centreNote) {
    std::vector<int> notes;
    for (int interval : chord.intervals) {
        // Each tone lands between 6 below and 5 above the centre, whatever the root, so inversions
        // arise by themselves: C major around 60 becomes 55, 60, 64.
        const int note = NoteAtOrAbove((chord.root + interval) % 12, centreNote - 6);
        if (std::find(notes.begin(), notes.end(), note) == notes.end()) notes.push_back(note);
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

std::vector<NoteEvent> BassLine(const std::vector<ChordSpan>& chords, std::string_view pattern,
                                double stepBeats, int lowestNote, float velocity) {
    return FollowChords(
        chords, pattern, stepBeats, velocity, [lowestNote](std::string_view token, const Chord& chord) {
            // "R" and "O" follow the slash bass, the other tones the root. For C/E with lowest
            // note 28, "R" is 28 but "3" is 36 + 4 = 40.
            const int bass = NoteAtOrAbove(chord.bass, lowestNote);
            const int root = NoteAtOrAbove(chord.root, lowestNote);
            const bool hasFifth =
                std::find(chord.intervals.begin(), chord.intervals.end(), 7) != chord.intervals.end();
            // Without a perfect fifth the chord's third interval stands in, so "5" gives 6 on a
            // dim chord and 8 on an aug chord.
            const int fifth = hasFifth ? 7 : ChordTone(chord, 2, 7);
            if (token == "R") return std::vector<int>{bass};
            if (token == "O") return std::vector<int>{bass + 12};
            // The second interval is used as it is, so on a sus4 chord "3" plays the fourth.
            if (token == "3") return std::vector<int>{root + ChordTone(chord, 1, 4)};
            if (token == "5") return std::vector<int>{root + fifth};
            if (token == "7")
                return std::vector<int>{root + (chord.intervals.size() > 3 ? chord.intervals[3] % 12 : 12)};
            if (token == "5_") return std::vector<int>{root + fifth - 12};
            throw std::invalid_argument("bad bass token '" + std::string(token) + "'");
        });
}

std::vector<NoteEvent> Arpeggio(const std::vector<ChordSpan>& chords, std::string_view pattern,
                                double stepBeats, int lowestNote, float velocity) {
    return FollowChords(
        chords, pattern, stepBeats, velocity, [lowestNote](std::string_view token, const Chord& chord) {
            if (token.size() != 1 || token[0] < '1' || token[0] > '9') {
                throw std::invalid_argument("bad arpeggio token '" + std::string(token) + "'");
            }
            std::vector<int> tones;
            for (int interval : chord.intervals) {
                const int note = NoteAtOrAbove((chord.root + interval) % 12, lowestNote);
                if (std::find(tones.begin(), tones.end(), note) == tones.end()) tones.push_back(note);
            }
            // Sorting by pitch makes "1" the lowest tone in range, which need not be the root.
            std::sort(tones.begin(), tones.end());
            const auto index = static_cast<std::size_t>(token[0] - '1');
            // On a triad "5" is index 4: 4 % 3 picks the second tone and 4 / 3 raises it one
            // octave. The chord needs at least one interval, which ParseChord's table provides.
            return std::vector<int>{tones[index % tones.size()] +
                                    12 * static_cast<int>(index / tones.size())};
        });
}

std::vector<NoteEvent> ChordHits(const std::vector<ChordSpan>& chords, std::string_view pattern,
                                 double stepBeats, int centreNote, float velocity) {
    return FollowChords(chords, pattern, stepBeats, velocity,
                        [centreNote](std::string_view token, const Chord& chord) {
                            if (token != "x")
                                throw std::invalid_argument("bad comping token '" + std::string(token) + "'");
                            return VoiceChord(chord, centreNote);
                        });
}

std::vector<NoteEvent> HarmonyBelow(const std::vector<NoteEvent>& melody,
                                    const std::vector<ChordSpan>& chords, double melodyStartBeat) {
    constexpr int kMinorThird = 3;
    std::vector<NoteEvent> harmony;
    for (const NoteEvent& note : melody) {
        // The nudge puts a note that rounding left just short of a chord change under the new
        // chord. The start offset serves only this lookup; harmony notes keep the melody's own
        // beats.
        const double beat = melodyStartBeat + note.startBeat + 1e-6;
        const ChordSpan* sounding = nullptr;
        for (const ChordSpan& span : chords) {
            if (span.startBeat <= beat && beat < span.startBeat + span.lengthBeats) sounding = &span;
        }
        // A melody note outside every span gets no second voice.
        if (sounding == nullptr) continue;
        // Searches downwards from 3 to 11 semitones below and stops at the first chord tone. For
        // melody note 64 over C major, 61 fails and 60 is taken; if nothing fits, the note stays
        // unaccompanied.
        for (int candidate = note.midiNote - kMinorThird; candidate > note.midiNote - 12; --candidate) {
            const int fromRoot = ((candidate - sounding->chord.root) % 12 + 12) % 12;
            // Intervals are folded into one octave, so a ninth (14) matches a candidate 2 above
            // the root.
            const bool inChord =
                std::any_of(sounding->chord.intervals.begin(), sounding->chord.intervals.end(),
                            [fromRoot](int interval) { return interval % 12 == fromRoot; });
            if (inChord) {
                NoteEvent voice = note;
                voice.midiNote = candidate;
                harmony.push_back(voice);
                break;
            }
        }
    }
    return harmony;
}

std::vector<NoteEvent> ChordPads(const std::vector<ChordSpan>& chords, int centreNote, float velocity) {
    std::vector<NoteEvent> events;
    for (const ChordSpan& span : chords) {
        for (int note : VoiceChord(span.chord, centreNote)) {
            events.push_back(NoteEvent{span.startBeat, span.lengthBeats, note, velocity});
        }
    }
    return events;
}

}  // namespace synth
