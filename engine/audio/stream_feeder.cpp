/*
 * Runs one thread that repeatedly fills the streams currently set, one slot per voice. Set swaps a
 * slot under the mutex and wakes the thread for a new stream; Stop joins the thread before it
 * clears the slots.
 */
#include "engine/audio/stream_feeder.h"

#include <chrono>

namespace engine {

void StreamFeeder::Start() {
    if (_thread.joinable()) return;
    _stop = false;
    _thread = std::thread([this] { Run(); });
}

void StreamFeeder::Stop() {
    if (_thread.joinable()) {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_one();
        _thread.join();
    }
    std::lock_guard lock(_mutex);
    for (auto& stream : _streams) stream.reset();
}

void StreamFeeder::Set(int voice, std::shared_ptr<ClipStream> stream) {
    const bool wake = stream != nullptr;
    // Declared outside the locked block, so if this is the last reference the stream is destroyed
    // after the mutex is released.
    std::shared_ptr<ClipStream> old;
    {
        std::lock_guard lock(_mutex);
        old = std::move(_streams[static_cast<size_t>(voice)]);
        _streams[static_cast<size_t>(voice)] = std::move(stream);
        _changed = _changed || wake;
    }
    if (wake) _wake.notify_one();
}

void StreamFeeder::Run() {
    std::array<std::shared_ptr<ClipStream>, kAudioVoices> batch;
    std::unique_lock lock(_mutex);
    while (!_stop) {
        // Works on a copy, so Set never waits for a file read.
        batch = _streams;
        _changed = false;
        lock.unlock();
        bool any = false;
        for (auto& stream : batch) {
            if (!stream) continue;
            stream->Fill();
            any = true;
        }
        batch.fill(nullptr);  // a stream let go meanwhile closes its file here
        lock.lock();
        // A Set during the fills leaves _changed true, so the wait returns at once and the wake-up
        // is not lost.
        const auto woken = [this] { return _stop || _changed; };
        if (any)
            _wake.wait_for(lock, std::chrono::milliseconds(kIntervalMs), woken);
        else
            _wake.wait(lock, woken);
    }
}

}  // namespace engine
