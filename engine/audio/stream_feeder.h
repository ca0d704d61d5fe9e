#pragma once
// The thread that keeps every streamed voice's ring filled from its file, ahead of the mixer. It wakes
// when a stream is added and then every few milliseconds while any plays; it sleeps when none does.
#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/audio/clip_stream.h"
#include "engine/audio/voice_stream.h"

namespace engine {

class StreamFeeder {
public:
    // How often the rings are topped up while something streams: a ring holds far more.
    static constexpr int kIntervalMs = 20;

    StreamFeeder() = default;
    ~StreamFeeder() { Stop(); }
    StreamFeeder(const StreamFeeder&) = delete;
    StreamFeeder& operator=(const StreamFeeder&) = delete;

    void Start();
    // Ends the thread; the streams it still holds are let go.
    void Stop();
    // Main thread: `voice` streams from `stream` now (null: from nothing). The feeder may still finish a
    // fill of the stream it replaces, which stays alive until then.
    void Set(int voice, std::shared_ptr<ClipStream> stream);

private:
    void Run();

    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stop = false;
    bool _changed = false;
    std::array<std::shared_ptr<ClipStream>, kAudioVoices> _streams;
};

}  // namespace engine
