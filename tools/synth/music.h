#pragma once
// The game's music: two calm menu themes, two driving level tracks and the end-credits theme, each a seamless
// loop of a whole number of bars, longer than a minute so the repetition is not tiring.
#include "tools/synth/audio_buffer.h"
#include "tools/synth/song.h"

namespace synth {

Song MenuTheme1();    // F major, 100 BPM, warm electric piano and a soft lead
Song MenuTheme2();    // A minor waltz, 88 BPM, music box and flute
Song LevelTheme1();   // E minor, 150 BPM, chiptune rock
Song LevelTheme2();   // D major, 140 BPM, four-on-the-floor synth drive
Song CreditsTheme();  // C major, 92 BPM, piano, horn and strings for the end credits

// Renders `song` as a loop and masters it to music loudness.
AudioBuffer RenderMusicLoop(const Song& song);

}  // namespace synth
