#pragma once
// Routines over frames, written as C++ coroutines:
//
//     engine::Routine SceneLoader::FadeIn() {
//         while (alpha < 1) { ...; co_await engine::WaitFrame{}; }
//     }
//     engine::Routine SceneLoader::Load() { co_await FadeIn(); co_await engine::WaitRealSeconds{2}; }
//
// A routine belongs to the component that started it (Component::StartRoutine). It runs at once up to
// its first wait, then the world resumes it when its wait is over (see lifecycle.h for where in the
// frame). It stops when its component's object is deactivated or destroyed, or by its handle.
// Awaiting another routine runs that one to its end first; the waiting routine resumes in the same
// frame the inner one ends.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;
struct RoutineEntry;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineEntry* entry = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_h); }
    Handle RawHandle() const { return _h; }

    // Awaiting a routine from another routine.
    bool await_ready() const noexcept { return !_h || _h.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (_h) _h.destroy();
        _h = {};
    }
    Handle _h;
};

enum class WaitKind { Running, Frame, EndOfFrame, GameSeconds, RealSeconds, Until, Done };

struct RoutineEntry {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    Routine root;
    std::coroutine_handle<> leaf;  // the innermost routine, the one to resume
    WaitKind wait = WaitKind::Running;
    std::int64_t queuedFrame = 0;
    double until = 0;
    std::function<bool()> condition;
    bool running = false;
    bool stopped = false;
    class RoutineScheduler* scheduler = nullptr;
    std::exception_ptr error;  // what a routine of this chain threw; the scheduler throws it on
};

// Waits until the next frame's routine phase.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// Waits until the end of this frame, after drawing.
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// Waits this many seconds of game time (stands still while the time scale is 0).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// Waits this many seconds of real time, whatever the time scale.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// Waits until the condition holds; checked once a frame in the routine phase (not at once).
// g++ 12 destroys a lambda temporary written inside `co_await WaitUntil{[p = shared]{...}}` twice when
// its captures own memory; build such a WaitUntil in a plain function and co_await its result.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

using RoutineHandle = std::uint64_t;  // 0 is no routine

struct TimeState;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time) : _time(time) {}
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;

    void ResumeFrame();       // routines waiting for a frame, seconds or a condition
    void ResumeEndOfFrame();  // routines waiting for the end of the frame
    size_t Count() const;

    const TimeState& Time() const { return _time; }

private:
    void Resume(RoutineEntry& e);
    void Finish(RoutineEntry& e);
    void Compact();
    const TimeState& _time;
    std::vector<std::unique_ptr<RoutineEntry>> _entries;
    std::uint64_t _nextId = 0;
    int _walking = 0;
};

}  // namespace engine
