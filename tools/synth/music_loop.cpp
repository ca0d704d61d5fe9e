/*
 * Renders a song in loop mode, then masters the finished mix in place before returning it.
 */
#include "tools/synth/mastering.h"
#include "tools/synth/music.h"
#include "tools/synth/song_renderer.h"

namespace synth {

AudioBuffer RenderMusicLoop(const Song& song) {
    AudioBuffer clip = RenderSong(song, RenderMode::kLoop);
    MasterMusicLoop(clip);
    return clip;
}

}  // namespace synth
