#include "engine/audio/audio_system.h"

namespace engine {
namespace {
bool g_silent = true;
}
void AudioSystem::Init(bool silent) { g_silent = silent; }
void AudioSystem::Shutdown() {}
bool AudioSystem::silent() { return g_silent; }
void AudioSystem::Update(float) {}
}  // namespace engine
