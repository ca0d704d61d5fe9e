/*
 * Builds up a song by appending tracks and copying note lists into them with their start beats
 * shifted.
 */
#include "tools/synth/song.h"

#include <utility>

namespace synth {

void Track::Add(const std::vector<NoteEvent>& events, double startBeat) {
    for (NoteEvent event : events) {
        event.startBeat += startBeat;
        notes.push_back(event);
    }
}

void Track::AddRepeated(const std::vector<NoteEvent>& pattern, double periodBeats, double fromBeat,
                        double toBeat) {
    // With a period of zero or less the start would not advance towards `toBeat` and the loop
    // would not end.
    if (periodBeats <= 0.0) return;
    // The small margin stops rounding in the summed start from adding an extra copy at `toBeat`.
    // Only starts are limited: a period of 4 from 0 to 10 starts copies at 0, 4 and 8, and the
    // last may sound past 10.
    for (double start = fromBeat; start < toBeat - 1e-9; start += periodBeats) Add(pattern, start);
}

Track& Song::AddTrack(std::string name, std::shared_ptr<const Instrument> instrument, float gain,
                      float reverbSend, float echoSend) {
    Track track;
    track.name = std::move(name);
    track.instrument = std::move(instrument);
    track.gain = gain;
    track.reverbSend = reverbSend;
    track.echoSend = echoSend;
    tracks.push_back(std::move(track));
    return tracks.back();
}

}  // namespace synth
