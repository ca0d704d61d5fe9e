/*
 * Renders one note as a stack of detuned saws plus a triangle an octave lower, passed through a
 * drifting low-pass and then an envelope. Oscillators, filter and envelope are local to the call,
 * so one instrument can serve many notes and nothing carries over between them.
 */
#include "tools/synth/pad_instrument.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/synth/noise_source.h"
#include "tools/synth/oscillator.h"
#include "tools/synth/state_variable_filter.h"

namespace synth {
namespace {
// The cutoff is recomputed once per this many frames, and the drift rate is multiplied by the same
// number to keep its speed in real time.
constexpr std::size_t kControlFrames = 32;
constexpr int kMaxVoices = 7;
}  // namespace

void PadInstrument::Render(const NoteRequest& note, std::span<float> out) const {
    const int voices = std::clamp(_params.voices, 1, kMaxVoices);
    // Random start phases keep the voices from adding up into a click at the attack.
    NoiseSource random(note.seed);
    std::vector<Oscillator> saws;
    saws.reserve(static_cast<std::size_t>(voices));
    for (int v = 0; v < voices; ++v) {
        // Offsets run from -0.5 to 0.5: three voices at 11 cents land on -5.5, 0 and 5.5 cents. A
        // single voice would divide by zero, so it stays on pitch.
        const double spread = voices == 1 ? 0.0 : (static_cast<double>(v) / (voices - 1) - 0.5);
        Oscillator saw(Waveform::kSaw, random.NextUnit());
        saw.SetFrequency(note.frequency * std::exp2(spread * _params.detuneCents / 1200.0));
        saws.push_back(saw);
    }
    Oscillator triangle(Waveform::kTriangle, random.NextUnit());
    triangle.SetFrequency(note.frequency * 0.5);
    Oscillator drift(Waveform::kSine, random.NextUnit());
    drift.SetFrequency(_params.driftRateHz * kControlFrames);  // advanced once per control block
    StateVariableFilter filter;
    AdsrEnvelope amp(_params.amp);
    // Voices with unrelated phases add up in power, so the square root keeps the loudness about
    // equal for any voice count.
    const double voiceGain = 1.0 / std::sqrt(static_cast<double>(voices));

    for (std::size_t i = 0; i < out.size(); ++i) {
        // Released before the envelope is read, so this frame is already the first of the release.
        if (i == note.gateFrames) amp.Release();
        if (i % kControlFrames == 0)
            filter.Set(_params.cutoffHz + _params.cutoffDriftHz * drift.Next(), _params.resonance);
        double sum = 0.0;
        for (Oscillator& saw : saws) sum += saw.Next();
        const double raw = sum * voiceGain + _params.triangleMix * triangle.Next();
        out[i] = filter.LowPass(static_cast<float>(raw)) * amp.Next() * note.velocity;
    }
}

}  // namespace synth
