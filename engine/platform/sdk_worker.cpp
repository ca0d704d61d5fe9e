/*
 * Runs tasks on one thread, picking the earliest due from an unsorted list and sleeping until
 * then. Post and Flush add to the list under the lock and wake the thread, which lets the lock go
 * while a task runs. Tasks may therefore post more tasks.
 */
#include "engine/platform/sdk_worker.h"

#include <algorithm>
#include <future>

namespace engine {

SdkWorker::SdkWorker() : _thread([this] { Run(); }) {}

SdkWorker::~SdkWorker() {
    {
        std::lock_guard guard(_lock);
        _stopping = true;
        // Waiting tasks are dropped; one already running finishes before the join returns.
        _tasks.clear();
    }
    _wake.notify_all();
    if (_thread.joinable()) _thread.join();
}

void SdkWorker::Post(std::function<void()> task, double delaySeconds) {
    {
        std::lock_guard guard(_lock);
        if (_stopping) return;
        auto due = Clock::now() +
                   std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delaySeconds));
        _tasks.push_back({due, _nextOrder++, std::move(task)});
    }
    _wake.notify_all();
}

void SdkWorker::Flush() {
    // On the worker's own thread the wait would never end, since the marker task could not start
    // until the current one returned.
    if (OnWorkerThread()) return;
    std::promise<void> done;
    auto future = done.get_future();
    {
        std::lock_guard guard(_lock);
        if (_stopping) return;
        // Due now, after everything already due: the worker reaches it last.
        _tasks.push_back({Clock::now(), _nextOrder++, [&done] { done.set_value(); }});
    }
    _wake.notify_all();
    future.wait();
}

void SdkWorker::Run() {
    std::unique_lock lock(_lock);
    while (!_stopping) {
        if (_tasks.empty()) {
            _wake.wait(lock);
            continue;
        }
        auto next = std::min_element(_tasks.begin(), _tasks.end(), [](const Task& a, const Task& b) {
            // Equal due times fall back to posting order. A task posted first with 0.05 s runs
            // after one posted right behind it with 0.01 s.
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next->due > Clock::now()) {
            // A copy: the list may grow (and move) while the lock is let go during the wait.
            const Clock::time_point due = next->due;
            _wake.wait_until(lock, due);
            // The wait can end early because a task was posted, so the earliest is chosen afresh.
            continue;
        }
        // Taken out of the list before unlocking: a Post during the run may move the list's
        // storage and leave `next` dangling.
        auto run = std::move(next->run);
        _tasks.erase(next);
        lock.unlock();
        run();
        lock.lock();
    }
}

}  // namespace engine
