/*
 * Queues file writes and runs them one by one on a detached thread that lives only while the queue
 * has entries. Write adds or replaces a record and starts the thread if none runs; Run takes
 * records from the front, writes them without the lock and stores the outcomes. The queue, the
 * running flag and the outcome list are guarded by one mutex, and an atomic flag lets HasOutcomes
 * answer without it.
 */
#include "engine/core/background_file_writer.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/file_io.h"

namespace engine {

// Held by shared pointer from both the writer and its thread, since the thread may still be
// releasing the mutex when Flush returns and the writer is destroyed.
struct BackgroundFileWriter::State {
    struct Pending {
        std::string path;
        std::string bytes;
    };
    std::mutex lock;
    std::condition_variable idle;  // signalled when the last write is done
    std::vector<Pending> pending;  // at most one per file, in the order they were handed over
    bool running = false;          // a thread is writing
    std::vector<Outcome> outcomes;
    std::atomic<bool> hasOutcomes{false};
    std::function<void()> whenWritten;
};

BackgroundFileWriter::BackgroundFileWriter(std::function<void()> whenWritten)
    : _state(std::make_shared<State>()) {
    _state->whenWritten = std::move(whenWritten);
}

BackgroundFileWriter::~BackgroundFileWriter() {
    Flush();
}

void BackgroundFileWriter::Write(std::string path, std::string bytes) {
    std::lock_guard guard(_state->lock);
    auto same = std::find_if(_state->pending.begin(), _state->pending.end(),
                             [&](const State::Pending& p) { return p.path == path; });
    if (same != _state->pending.end()) {
        same->bytes = std::move(bytes);  // the newer record replaces the one still waiting
    } else {
        _state->pending.push_back({std::move(path), std::move(bytes)});
    }
    if (!_state->running) {
        // Set here rather than in the thread, so a second Write before the thread gets going does
        // not start another, and Flush already waits.
        _state->running = true;
        std::thread(Run, _state).detach();
    }
}

void BackgroundFileWriter::Run(std::shared_ptr<State> state) {
    for (;;) {
        State::Pending next;
        {
            std::lock_guard guard(state->lock);
            // The empty check and the cleared flag share one lock. A Write therefore either lands
            // before the check and is picked up, or sees running false and starts a new thread.
            if (state->pending.empty()) {
                state->running = false;
                state->idle.notify_all();
                return;
            }
            // Once taken out, a record can no longer be replaced: a newer Write for the same path
            // queues a fresh entry, which is written afterwards.
            next = std::move(state->pending.front());
            state->pending.erase(state->pending.begin());
        }
        Outcome outcome{next.path, false, {}};
        outcome.written = WriteFileAtomically(next.path, next.bytes, &outcome.error);
        {
            std::lock_guard guard(state->lock);
            auto same = std::find_if(state->outcomes.begin(), state->outcomes.end(),
                                     [&](const Outcome& o) { return o.path == outcome.path; });
            if (same != state->outcomes.end())
                *same = std::move(outcome);
            else
                state->outcomes.push_back(std::move(outcome));
            state->hasOutcomes.store(true, std::memory_order_release);
        }
        // Called without the lock, so the callback may take outcomes or hand over another write.
        // It must not call Flush, which would wait for this very thread.
        if (state->whenWritten) state->whenWritten();
    }
}

void BackgroundFileWriter::Flush() {
    std::unique_lock guard(_state->lock);
    // running turns false only with an empty queue, so this covers waiting records as well as the
    // current one, including its callback.
    _state->idle.wait(guard, [this] { return !_state->running; });
}

std::vector<BackgroundFileWriter::Outcome> BackgroundFileWriter::TakeOutcomes() {
    if (!HasOutcomes()) return {};
    std::lock_guard guard(_state->lock);
    // Cleared under the lock that Run holds while setting it, so the flag and the list cannot
    // disagree.
    _state->hasOutcomes.store(false, std::memory_order_release);
    return std::exchange(_state->outcomes, {});
}

bool BackgroundFileWriter::HasOutcomes() const {
    return _state->hasOutcomes.load(std::memory_order_acquire);
}

}  // namespace engine
