#pragma once
// Every clip the game ships, by file name, with the function that renders it. The build writes them
// all; the tests walk the same list.
#include <functional>
#include <string>
#include <vector>

#include "tools/synth/audio_buffer.h"

namespace synth {

enum class ClipKind {
    kEffect,      // a one-shot: starts and ends at silence
    kLoopEffect,  // an effect that loops (the engine hum)
    kMusic,       // a music loop
};

struct ClipRecipe {
    std::string fileName;
    ClipKind kind;
    std::function<AudioBuffer()> render;
};

const std::vector<ClipRecipe>& ClipCatalog();

// The recipe with this file name, or nullptr.
const ClipRecipe* FindClip(const std::string& fileName);

}  // namespace synth
