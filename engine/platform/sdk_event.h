#pragma once
// A callback list that platform stand-ins raise from their own threads. Adding and removing take a
// lock; raising copies the listeners under the lock and calls them outside it, in the order they were
// added, so a listener may add or remove listeners (that takes effect from the next raise).
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = std::uint64_t;  // 0 is none

    HandlerId Add(Handler handler) {
        std::lock_guard guard(_lock);
        _handlers.push_back({++_nextId, std::move(handler)});
        return _nextId;
    }
    void Remove(HandlerId id) {
        if (id == 0) return;
        std::lock_guard guard(_lock);
        std::erase_if(_handlers, [id](const Entry& e) { return e.id == id; });
    }
    void Raise(Args... args) const {
        std::vector<Entry> copy;
        {
            std::lock_guard guard(_lock);
            copy = _handlers;
        }
        for (auto& e : copy) e.handler(args...);
    }
    size_t Count() const {
        std::lock_guard guard(_lock);
        return _handlers.size();
    }

private:
    struct Entry {
        HandlerId id;
        Handler handler;
    };
    mutable std::mutex _lock;
    std::vector<Entry> _handlers;
    HandlerId _nextId = 0;
};

}  // namespace engine
