#pragma once
// The sequencer: renders every note of every track, mixes the tracks and runs the shared echo and
// reverb. A loop is rendered as a circle: whatever rings past the last bar (note releases, echoes,
// the reverb tail) is wrapped round onto the first bars, so the clip repeats without a seam.
#include "tools/synth/audio_buffer.h"
#include "tools/synth/song.h"

namespace synth {

enum class RenderMode {
    kLoop,     // exactly the song's length, tails wrapped round to the start
    kOneShot,  // the song's length plus room for the tails to ring out
};

// The unmastered mix.
AudioBuffer RenderSong(const Song& song, RenderMode mode);

}  // namespace synth
