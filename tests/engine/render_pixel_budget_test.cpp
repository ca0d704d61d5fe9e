// The raster workers' pixel budget: a worker whose buffers would overfill it waits until the others'
// are gone, and work larger than the whole budget still runs, alone.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/render/pixel_budget.h"

namespace {

TEST(PixelBudget, WorkThatWouldOverfillItWaitsAndWorkLargerThanAllOfItRunsAlone) {
    engine::PixelBudget budget(10);
    {
        const engine::PixelBudget::Hold huge(budget, 25);  // nothing else held: it goes ahead
        EXPECT_EQ(budget.held(), 25u);
    }
    std::atomic<bool> second{false};
    std::thread other;
    {
        const engine::PixelBudget::Hold layer(budget, 8);
        const engine::PixelBudget::Hold icon(budget, 2);  // fits beside it
        other = std::thread([&] {
            const engine::PixelBudget::Hold next(budget, 3);
            second = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(second) << "8 + 2 + 3 would pass 10";
        EXPECT_EQ(budget.held(), 10u);
    }
    other.join();
    EXPECT_TRUE(second);
    EXPECT_EQ(budget.held(), 0u);
}

}  // namespace
