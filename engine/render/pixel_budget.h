#pragma once
// The bytes of pixel buffers that the raster workers may hold at once while they rasterise. A picture
// is rasterised whole before its transparent borders are cut away, so four workers on a level's large
// layers at once would briefly hold several times what the layers keep in the end; past the budget a
// worker waits until the others' buffers are gone. Work larger than the whole budget runs alone.
#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace engine {

class PixelBudget {
public:
    explicit PixelBudget(size_t bytes) : _capacity(bytes) {}
    PixelBudget(const PixelBudget&) = delete;
    PixelBudget& operator=(const PixelBudget&) = delete;

    // `bytes` of the budget, held until it goes.
    class Hold {
    public:
        Hold(PixelBudget& budget, size_t bytes);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        PixelBudget& _budget;
        size_t _bytes;
    };

    size_t held() const;

private:
    mutable std::mutex _lock;
    std::condition_variable _freed;
    const size_t _capacity;
    size_t _held = 0;
};

}  // namespace engine
