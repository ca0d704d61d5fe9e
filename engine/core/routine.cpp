#include "engine/core/routine.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.entry && p.entry->error) {
        // A routine of the chain threw: the routines that awaited it do not carry on as if it had ended.
        p.entry->wait = WaitKind::Done;
        return std::noop_coroutine();
    }
    if (p.continuation) {
        // Hand control straight back to the routine that awaited this one, in this same frame.
        if (p.entry) {
            p.entry->leaf = p.continuation;
            p.entry->wait = WaitKind::Running;
        }
        return p.continuation;
    }
    if (p.entry) p.entry->wait = WaitKind::Done;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // The error leaves the scheduler once the routine has stopped, so a broken routine ends the run
    // instead of leaving the game waiting for something that never comes.
    if (entry) {
        if (!entry->error) entry->error = std::current_exception();
        return;
    }
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("A routine stopped on an error: ", e.what());
    } catch (...) {
        Log::Error("A routine stopped on an unknown error");
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = _h.promise();
    child.entry = parent.promise().entry;
    child.continuation = parent;
    if (child.entry) {
        child.entry->leaf = _h;
        child.entry->wait = WaitKind::Running;
    }
    return _h;  // start the inner routine now
}

namespace {
// Keeps the list of routines still while it is walked, also when a routine's error leaves the walk.
struct WalkGuard {
    explicit WalkGuard(int& walking) : _walking(walking) { ++_walking; }
    ~WalkGuard() { --_walking; }
    int& _walking;
};

RoutineEntry& Suspend(Routine::Handle h, WaitKind kind) {
    RoutineEntry& e = *h.promise().entry;
    e.leaf = h;
    e.wait = kind;
    e.queuedFrame = e.scheduler->Time().frameCount;
    return e;
}
}  // namespace

void WaitFrame::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, WaitKind::Frame);
}
void WaitEndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, WaitKind::EndOfFrame);
}
void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    RoutineEntry& e = Suspend(h, WaitKind::GameSeconds);
    e.until = e.scheduler->Time().time + seconds;
}
void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
    RoutineEntry& e = Suspend(h, WaitKind::RealSeconds);
    e.until = e.scheduler->Time().realTime + seconds;
}
void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    RoutineEntry& e = Suspend(h, WaitKind::Until);
    e.condition = std::move(condition);
}

RoutineScheduler::~RoutineScheduler() {
    // Destroy frames while the scheduler still exists: their destructors may stop other routines.
    for (auto& e : _entries) e->stopped = true;
    for (auto& e : _entries) e->root = Routine();
    _entries.clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return 0;
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = ++_nextId;
    entry->owner = owner;
    entry->scheduler = this;
    entry->root = std::move(routine);
    entry->root.RawHandle().promise().entry = entry.get();
    entry->leaf = entry->root.RawHandle();
    RoutineEntry& e = *entry;
    _entries.push_back(std::move(entry));
    Resume(e);  // runs up to its first wait right away
    return e.id;
}

void RoutineScheduler::Resume(RoutineEntry& e) {
    e.running = true;
    e.wait = WaitKind::Running;
    ++_walking;
    e.leaf.resume();
    --_walking;
    e.running = false;
    if (e.root.RawHandle().done()) e.wait = WaitKind::Done;
    if (e.wait == WaitKind::Done || e.stopped) Finish(e);
    if (e.error) {
        Finish(e);
        std::rethrow_exception(std::exchange(e.error, nullptr));
    }
}

void RoutineScheduler::Finish(RoutineEntry& e) {
    e.stopped = true;
    e.wait = WaitKind::Done;
    e.condition = nullptr;
    if (!e.running) {
        Routine dying = std::move(e.root);  // destroyed here; its destructors may start or stop routines
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (handle == 0) return;
    ++_walking;  // a dying routine's destructors may stop others; keep the list still meanwhile
    for (size_t i = 0; i < _entries.size(); ++i) {
        RoutineEntry& e = *_entries[i];
        if (e.id == handle && !e.stopped) {
            e.stopped = true;
            if (!e.running) Finish(e);
        }
    }
    --_walking;
    Compact();
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    ++_walking;
    for (size_t i = 0; i < _entries.size(); ++i) {
        RoutineEntry& e = *_entries[i];
        if (e.owner == owner && !e.stopped) {
            e.stopped = true;
            if (!e.running) Finish(e);
        }
    }
    --_walking;
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const auto& e) { return e->id == handle && !e->stopped; });
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineScheduler::ResumeFrame() {
    {
        WalkGuard walk(_walking);
        const size_t count = _entries.size();
        for (size_t i = 0; i < count; ++i) {
            RoutineEntry& e = *_entries[i];
            if (e.stopped || e.running) continue;
            bool ready = false;
            switch (e.wait) {
                case WaitKind::Frame:
                    ready = e.queuedFrame < _time.frameCount;
                    break;
                case WaitKind::GameSeconds:
                    ready = _time.time >= e.until - 1e-9;
                    break;
                case WaitKind::RealSeconds:
                    ready = _time.realTime >= e.until - 1e-9;
                    break;
                case WaitKind::Until:
                    ready = e.condition && e.condition();
                    break;
                default:
                    break;
            }
            // The condition itself may have stopped the routine.
            if (ready && !e.stopped) Resume(e);
        }
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    {
        WalkGuard walk(_walking);
        const size_t count = _entries.size();
        for (size_t i = 0; i < count; ++i) {
            RoutineEntry& e = *_entries[i];
            if (!e.stopped && !e.running && e.wait == WaitKind::EndOfFrame) Resume(e);
        }
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (_walking > 0) return;
    std::erase_if(_entries, [](const auto& e) { return e->stopped && !e->running; });
}

}  // namespace engine
