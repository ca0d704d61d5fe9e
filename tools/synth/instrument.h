#pragma once
// What the sequencer plays notes on. Each note is rendered on its own into a scratch span and mixed
// in by the sequencer, so instruments hold only their settings and every voice starts from scratch.
#include <cstddef>
#include <cstdint>
#include <span>

namespace synth {

struct NoteRequest {
    double frequency = 440.0;    // Hz; drums take it as a hint or ignore it
    float velocity = 0.8f;       // 0 to 1, how hard the note is struck
    std::size_t gateFrames = 0;  // how long the key is held
    std::uint32_t seed = 1;      // for noise and oscillator phases, fixed per note so renders repeat
};

class Instrument {
public:
    virtual ~Instrument() = default;

    // How long a note keeps sounding after its key is let go; the sequencer renders
    // gateFrames plus this much of every note.
    virtual double TailSeconds() const = 0;

    // Writes the note into `out` (overwriting it), starting at its attack; `out` holds gateFrames plus
    // the tail.
    virtual void Render(const NoteRequest& note, std::span<float> out) const = 0;
};

}  // namespace synth
