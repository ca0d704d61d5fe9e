/*
 * Each Hold blocks in its constructor until its bytes fit, and its destructor gives them back.
 */
#include "engine/render/pixel_budget.h"

namespace engine {

PixelBudget::Hold::Hold(PixelBudget& budget, size_t bytes) : _budget(budget), _bytes(bytes) {
    std::unique_lock guard(budget._lock);
    // With nothing held any size passes, otherwise a request above the capacity would wait
    // forever.
    budget._freed.wait(guard, [&] { return budget._held == 0 || budget._held + bytes <= budget._capacity; });
    budget._held += bytes;
}

PixelBudget::Hold::~Hold() {
    {
        std::lock_guard guard(_budget._lock);
        _budget._held -= _bytes;
    }
    // Wakes all, as the waiters need different amounts.
    _budget._freed.notify_all();
}

size_t PixelBudget::held() const {
    std::lock_guard guard(_lock);
    return _held;
}

}  // namespace engine
