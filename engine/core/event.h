#pragma once
// Multicast events: listeners are called in subscription order. Raising with no listener does nothing.
// Subscribing during a raise takes effect from the next raise; unsubscribing during a raise stops the
// listener at once, even if it has not been reached yet.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using Subscription = std::uint64_t;

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Subscription Subscribe(Listener listener) {
        Subscription id = ++_nextId;
        // While raising, new listeners wait aside so the list being walked never reallocates.
        (_raising > 0 ? _pending : _entries).push_back({id, std::move(listener)});
        return id;
    }

    void Unsubscribe(Subscription id) {
        for (auto* list : {&_entries, &_pending}) {
            for (auto& e : *list) {
                if (e.id == id) {
                    e.id = 0;
                    _dirty = true;
                }
            }
        }
        if (_raising == 0) Compact();
    }

    void Invoke(Args... args) {
        ++_raising;
        const size_t count = _entries.size();
        for (size_t i = 0; i < count; ++i) {
            if (_entries[i].id != 0) _entries[i].listener(args...);
        }
        --_raising;
        if (_raising == 0) Compact();
    }

    void Clear() {
        for (auto& e : _entries) e.id = 0;
        for (auto& e : _pending) e.id = 0;
        _dirty = true;
        if (_raising == 0) Compact();
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (auto& e : _entries) n += e.id != 0;
        for (auto& e : _pending) n += e.id != 0;
        return n;
    }

private:
    struct Entry {
        Subscription id;
        Listener listener;
    };
    void Compact() {
        if (_dirty) std::erase_if(_entries, [](const Entry& e) { return e.id == 0; });
        for (auto& e : _pending) {
            if (e.id != 0) _entries.push_back(std::move(e));
        }
        _pending.clear();
        _dirty = false;
    }
    std::vector<Entry> _entries;
    std::vector<Entry> _pending;
    Subscription _nextId = 0;
    int _raising = 0;
    bool _dirty = false;
};

}  // namespace engine
