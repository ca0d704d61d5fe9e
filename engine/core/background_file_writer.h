#pragma once
// Writes files off the main thread, so a save never holds up a frame for the disk: the caller hands
// over the finished bytes (made on its own thread) and returns at once; a thread of the writer's own
// writes them with WriteFileAtomically (temporary file, flush, rename), one write at a time. A write
// still waiting for its turn is replaced by a newer one for the same file: the newest record wins, and
// a burst of saves costs one write. Flush waits until everything handed over is on disk.
//
// The outcome of each write is kept for the main thread to take (TakeOutcomes, one per file: the
// latest), and `whenWritten` (optional) is called on the writer's thread after each write, for
// waking whoever takes them.
//
// The thread runs only while there is something to write and ends when there is not, so an idle
// writer holds no thread (a process forked while it is idle finds it in a usable state).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class BackgroundFileWriter {
public:
    struct Outcome {
        std::string path;
        bool written = false;
        std::string error;  // why not, when not written
    };

    explicit BackgroundFileWriter(std::function<void()> whenWritten = {});
    // Waits for every write handed over.
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    // Hands `bytes` over for `path`; returns at once.
    void Write(std::string path, std::string bytes);
    // Waits until every write handed over so far is done (written or failed).
    void Flush();
    // The outcomes since the last call, the latest per file, in the order the files were first written.
    std::vector<Outcome> TakeOutcomes();
    // Whether TakeOutcomes has anything: a frame with nothing to take costs one atomic read.
    bool HasOutcomes() const;

private:
    struct State;
    static void Run(std::shared_ptr<State> state);
    std::shared_ptr<State> _state;  // shared with the thread, which may finish after this goes
};

}  // namespace engine
