#pragma once
// The game's sound effects, each rendered and mastered (peak at -1 dBFS, starting and ending at
// silence; the engine hum instead loops without fades).
#include "tools/synth/audio_buffer.h"

namespace synth {

// The rover's electric motor hum: exactly 1.5 s, periodic so it loops without a seam; every
// partial is a whole number of cycles long. The game raises its pitch with the engine speed.
AudioBuffer EngineLoop();
AudioBuffer Turbo();   // whoosh of the turbo, 0.8 s
AudioBuffer Impact();  // thud of a hard landing
AudioBuffer Bang();    // the rover blowing up, 1.5 s
AudioBuffer Shot();    // the rover's small gun, 0.2 s

// An enemy robot popping apart; `variant` 1 or 2 (any other number plays 1).
AudioBuffer EnemyDeath(int variant);
AudioBuffer BreakWood();   // a crate splintering
AudioBuffer BreakMetal();  // a barrel or can bursting

AudioBuffer ButtonClick();
AudioBuffer Credits();        // coins ringing up in the result window
AudioBuffer LevelComplete();  // victory fanfare, about 2 s
AudioBuffer LevelFailed();    // sad little tune, about 2 s

}  // namespace synth
