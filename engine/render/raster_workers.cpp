/*
 * Runs queued jobs on a small set of threads, and lets a caller that needs a result run the job
 * itself. Submit puts a job in the queue and may start a thread; Run takes jobs from the front. An
 * atomic state on each job settles who runs it, so a job the caller has already run can still sit
 * in the queue and is then passed over.
 */
#include "engine/render/raster_workers.h"

#include <algorithm>

namespace engine {
namespace {
thread_local bool t_onWorker = false;
thread_local RasterWorkers* t_pool = nullptr;
}  // namespace

bool RasterWorkers::Job::TryRun() {
    int expected = kQueued;
    // One thread alone can move the state from queued to running; whoever comes second gets false
    // and must not touch the work.
    if (!_state.compare_exchange_strong(expected, kRunning, std::memory_order_acq_rel)) return false;
    _work();
    {
        // The lock is for Wait: without it the state could change between a waiter's check and its
        // sleep, and the notify would be missed.
        std::lock_guard guard(_lock);
        _state.store(kDone, std::memory_order_release);
    }
    _finished.notify_all();
    return true;
}

void RasterWorkers::Job::Finish() {
    if (Done() || TryRun()) return;
    Wait();
}

void RasterWorkers::Job::Wait() {
    std::unique_lock guard(_lock);
    _finished.wait(guard, [this] { return Done(); });
}

bool RasterWorkers::OnWorkerThread() {
    return t_onWorker;
}

RasterWorkers* RasterWorkers::ThisWorkersPool() {
    return t_pool;
}

int RasterWorkers::DefaultThreads() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may report 0, which gives -1 and is raised to 1; 8 cores give 7, cut to
    // 4.
    return std::clamp(cores - 1, 1, 4);
}

RasterWorkers::RasterWorkers(int threads) : _threadCount(std::max(1, threads)) {}

RasterWorkers::~RasterWorkers() {
    {
        std::lock_guard guard(_lock);
        _stopping = true;
        _queue.clear();
    }
    _wake.notify_all();
    for (std::thread& t : _threads) t.join();
}

std::shared_ptr<RasterWorkers::Job> RasterWorkers::Submit(std::function<void()> work) {
    auto job = std::make_shared<Job>(std::move(work));
    {
        std::lock_guard guard(_lock);
        _queue.push_back(job);
        // Compares threads with waiting jobs: the first job starts a thread, and a second one
        // starts when two jobs wait at once.
        if (_threads.size() < static_cast<size_t>(_threadCount) && _threads.size() < _queue.size())
            _threads.emplace_back([this] { Run(); });
    }
    _wake.notify_one();
    return job;
}

void RasterWorkers::Hurry(const std::shared_ptr<Job>& job) {
    std::lock_guard guard(_lock);
    auto it = std::find(_queue.begin(), _queue.end(), job);
    if (it == _queue.end() || it == _queue.begin()) return;
    _queue.erase(it);
    _queue.push_front(job);
}

void RasterWorkers::Run() {
    t_onWorker = true;
    t_pool = this;
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock guard(_lock);
            _wake.wait(guard, [this] { return _stopping || !_queue.empty(); });
            if (_stopping) return;
            job = std::move(_queue.front());
            _queue.pop_front();
        }
        job->TryRun();
    }
}

}  // namespace engine
