#pragma once
// The thread of a platform stand-in: runs posted tasks one after another, each no earlier than its
// delay (real time) after it was posted. Destroying the worker drops what has not run yet and joins
// the thread.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class SdkWorker {
public:
    SdkWorker();
    ~SdkWorker();
    SdkWorker(const SdkWorker&) = delete;
    SdkWorker& operator=(const SdkWorker&) = delete;

    void Post(std::function<void()> task, double delaySeconds = 0);
    // Waits until every task that is due by now has run (not from the worker's own thread).
    void Flush();
    // True on the worker's own thread.
    bool OnWorkerThread() const { return std::this_thread::get_id() == _thread.get_id(); }

private:
    using Clock = std::chrono::steady_clock;
    struct Task {
        Clock::time_point due;
        std::uint64_t order;
        std::function<void()> run;
    };
    void Run();

    std::mutex _lock;
    std::condition_variable _wake;
    std::vector<Task> _tasks;
    std::uint64_t _nextOrder = 0;
    bool _stopping = false;
    std::thread _thread;  // last: started once everything above exists
};

}  // namespace engine
