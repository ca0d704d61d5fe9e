/*
 * Renders a song into one buffer. Each note is rendered into a scratch voice, faded at its end and
 * added to a dry bus and two send buses. The echo has to run before the reverb, because its output
 * goes both into the mix and, reduced, into the reverb's input. In loop mode the buffer is as long
 * as the song and note tails wrap round to its start; a one-shot is instead made longer to hold
 * the last note and its tail.
 */
#include "tools/synth/song_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "tools/synth/dsp_math.h"
#include "tools/synth/feedback_delay.h"
#include "tools/synth/looped_processing.h"
#include "tools/synth/reverb.h"

namespace synth {
namespace {

// Room after a one-shot for the reverb and echoes to die away; the mastering trims what is silent.
constexpr double kOneShotTailSeconds = 2.5;
// Every note ends with a short fade, so a voice cut at the end of its tail leaves no step.
constexpr std::size_t kNoteEndFadeFrames = 64;
// Echoes darken with every repeat; they also feed the reverb a little to sit in the same room.
constexpr double kEchoDampingHz = 3200.0;
constexpr float kEchoIntoReverb = 0.3f;

// Negative beats are moved to frame 0, since a frame index cannot be negative. A note from beat -1
// to 1 therefore starts at frame 0 with a gate of one beat.
std::size_t BeatToFrame(double beat, double secondsPerBeat) {
    return SecondsToFrames(std::max(0.0, beat) * secondsPerBeat);
}

std::uint32_t NoteSeed(std::size_t track, std::size_t note) {
    // The seed depends only on position, so a song renders the same way each time: the first
    // track's notes get 100004, 107923 and so on, and the second track begins at 200007. Inserting
    // a note changes the seeds of those after it in the track.
    return static_cast<std::uint32_t>((track + 1) * 100003u + note * 7919u + 1u);
}

void FadeNoteEnd(std::vector<float>& voice) {
    const std::size_t fade = std::min(kNoteEndFadeFrames, voice.size());
    for (std::size_t i = 0; i < fade; ++i) {
        // Counts back from the last sample, which becomes 0; the ones before it get 1/64, 2/64 and
        // so on. A voice shorter than the fade is faded over its whole length.
        voice[voice.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
}

// Adds `voice * gain` into `bus` from `start`, wrapping round in a loop and dropping what falls past
// the end of a one-shot.
void MixInto(std::vector<float>& bus, const std::vector<float>& voice, std::size_t start, float gain,
             bool looped) {
    // An empty bus has to be turned away here, because the modulo below would divide by zero.
    if (gain == 0.0f || bus.empty()) return;
    const std::size_t size = bus.size();
    for (std::size_t i = 0; i < voice.size(); ++i) {
        std::size_t at = start + i;
        if (looped) {
            // A voice longer than the loop wraps more than once and adds onto itself.
            at %= size;
        } else if (at >= size) {
            break;
        }
        bus[at] += voice[i] * gain;
    }
}

template <typename Effect>
std::vector<float> RunEffect(Effect& effect, const std::vector<float>& input, bool looped) {
    return looped ? ProcessLooped(effect, input) : ProcessOnce(effect, input);
}

}  // namespace

AudioBuffer RenderSong(const Song& song, RenderMode mode) {
    const bool looped = mode == RenderMode::kLoop;
    const double secondsPerBeat = song.SecondsPerBeat();
    std::size_t frames = SecondsToFrames(song.LengthSeconds());
    if (!looped) {
        double longestTail = 0.0;
        for (const Track& track : song.tracks) {
            if (track.instrument) longestTail = std::max(longestTail, track.instrument->TailSeconds());
        }
        // Starting from the written length keeps rests at the end of the song, while notes running
        // past the last bar still extend it.
        double lastEnd = song.LengthBeats();
        for (const Track& track : song.tracks) {
            for (const NoteEvent& note : track.notes)
                lastEnd = std::max(lastEnd, note.startBeat + note.lengthBeats);
        }
        frames = SecondsToFrames(lastEnd * secondsPerBeat + longestTail + kOneShotTailSeconds);
    }

    std::vector<float> dry(frames, 0.0f);
    std::vector<float> reverbBus(frames, 0.0f);
    std::vector<float> echoBus(frames, 0.0f);
    std::vector<float> voice;  // reused by every note
    for (std::size_t t = 0; t < song.tracks.size(); ++t) {
        const Track& track = song.tracks[t];
        // A track without an instrument is silent but still counts in `t`, so the seeds of later
        // tracks stay the same.
        if (!track.instrument) continue;
        const std::size_t tailFrames = SecondsToFrames(track.instrument->TailSeconds());
        for (std::size_t n = 0; n < track.notes.size(); ++n) {
            const NoteEvent& note = track.notes[n];
            const std::size_t start = BeatToFrame(note.startBeat, secondsPerBeat);
            // Both ends are converted from song time, not the length on its own, so the gate ends
            // on the frame where a note starting at that same beat begins.
            const std::size_t end = BeatToFrame(note.startBeat + note.lengthBeats, secondsPerBeat);
            NoteRequest request;
            request.frequency = MidiToHz(note.midiNote);
            request.velocity = std::clamp(note.velocity, 0.0f, 1.0f);
            // These are unsigned, so an end before the start would wrap to a huge count. The inner
            // min turns that into 0, and the gate then lasts at least one frame.
            request.gateFrames = std::max<std::size_t>(1, end - std::min(end, start));
            request.seed = NoteSeed(t, n);
            // Resizes the shared buffer for this note and clears what the previous one left in it.
            voice.assign(request.gateFrames + tailFrames, 0.0f);
            track.instrument->Render(request, voice);
            FadeNoteEnd(voice);
            MixInto(dry, voice, start, track.gain, looped);
            // Both sends are multiplied by the track gain, so turning a track down lowers its
            // reverb and echo along with it.
            MixInto(reverbBus, voice, start, track.gain * track.reverbSend, looped);
            MixInto(echoBus, voice, start, track.gain * track.echoSend, looped);
        }
    }

    FeedbackDelay echo(song.echoBeats * secondsPerBeat, song.echoFeedback, kEchoDampingHz);
    const std::vector<float> echoes = RunEffect(echo, echoBus, looped);
    // Reads one echo sample per bus frame, so the effect's output must be at least as long as its
    // input; the same holds for `wet` below.
    for (std::size_t i = 0; i < frames; ++i) {
        dry[i] += echoes[i];
        reverbBus[i] += echoes[i] * kEchoIntoReverb;
    }
    Reverb reverb(song.reverb);
    const std::vector<float> wet = RunEffect(reverb, reverbBus, looped);
    AudioBuffer mix;
    mix.samples = std::move(dry);
    for (std::size_t i = 0; i < frames; ++i) mix.samples[i] += wet[i];
    return mix;
}

}  // namespace synth
