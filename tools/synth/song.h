#pragma once
// A song as the sequencer sees it: tempo, length in bars, and tracks of notes placed in beats, each
// track with its instrument and its levels into the mix and the shared reverb and echo.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "tools/synth/instrument.h"
#include "tools/synth/reverb.h"

namespace synth {

struct NoteEvent {
    double startBeat = 0.0;
    double lengthBeats = 1.0;
    int midiNote = 60;
    float velocity = 0.8f;
};

struct Track {
    std::string name;
    std::shared_ptr<const Instrument> instrument;
    float gain = 1.0f;
    float reverbSend = 0.0f;
    float echoSend = 0.0f;
    std::vector<NoteEvent> notes;

    // Adds `events` moved to begin `startBeat` later.
    void Add(const std::vector<NoteEvent>& events, double startBeat);
    // Adds `pattern` (which lasts `periodBeats`) over and over from `fromBeat` up to `toBeat`.
    void AddRepeated(const std::vector<NoteEvent>& pattern, double periodBeats, double fromBeat,
                     double toBeat);
};

struct Song {
    double bpm = 120.0;
    int beatsPerBar = 4;
    int bars = 8;
    ReverbParams reverb;
    double echoBeats = 0.75;  // a dotted eighth by default
    double echoFeedback = 0.35;
    // A deque, so the reference AddTrack returns stays valid while the song builder adds more tracks.
    std::deque<Track> tracks;

    double SecondsPerBeat() const { return 60.0 / bpm; }
    double LengthBeats() const { return static_cast<double>(bars) * beatsPerBar; }
    double BarBeats() const { return beatsPerBar; }
    double LengthSeconds() const { return LengthBeats() * SecondsPerBeat(); }

    // Adds an empty track and returns it.
    Track& AddTrack(std::string name, std::shared_ptr<const Instrument> instrument, float gain,
                    float reverbSend, float echoSend = 0.0f);
};

}  // namespace synth
