#pragma once
// A few threads that rasterise pictures ahead of their first draw, so that a scene's art is ready by
// the time it shows and the frame loop never waits for a whole picture to be turned into pixels. Only
// the pixel work runs here (decoding, rasterising, trimming); textures are made on the main thread.
//
// A job is taken by whoever gets to it first: a worker, or the main thread when it needs the picture
// before any worker started on it (Claim). The threads start with the first job and stop when the
// pool goes; jobs still queued then are never run.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class RasterWorkers {
public:
    class Job {
    public:
        explicit Job(std::function<void()> work) : _work(std::move(work)) {}
        // Main thread: runs the job here if no worker has started it; else waits until it is done.
        void Finish();
        // Main thread: waits until a worker has done it (it must be queued or running).
        void Wait();
        bool Done() const { return _state.load(std::memory_order_acquire) == kDone; }

    private:
        friend class RasterWorkers;
        static constexpr int kQueued = 0, kRunning = 1, kDone = 2;
        bool TryRun();  // runs the job if nobody has taken it yet
        std::function<void()> _work;
        std::atomic<int> _state{kQueued};
        std::mutex _lock;
        std::condition_variable _finished;
    };

    explicit RasterWorkers(int threads = DefaultThreads());
    ~RasterWorkers();
    RasterWorkers(const RasterWorkers&) = delete;
    RasterWorkers& operator=(const RasterWorkers&) = delete;

    // Queues `work`; returns at once.
    std::shared_ptr<Job> Submit(std::function<void()> work);
    // Moves `job`, if it is still queued, to the front: it is the next a worker takes.
    void Hurry(const std::shared_ptr<Job>& job);
    // As many as the machine has cores beside the main thread's, at most four, at least one.
    static int DefaultThreads();
    // Whether the calling thread is one of the pools' workers (the main thread is not).
    static bool OnWorkerThread();
    // The pool the calling worker belongs to (null on any other thread): a worker with a large job
    // may hand parts of it to the others.
    static RasterWorkers* ThisWorkersPool();

private:
    void Run();
    int _threadCount;
    std::mutex _lock;
    std::condition_variable _wake;
    std::deque<std::shared_ptr<Job>> _queue;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

}  // namespace engine
