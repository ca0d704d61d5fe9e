// Freed blocks in the middle of the heap stay resident until the program hands them back: after a
// burst of allocations (a scene's parsed file, pictures rasterised ahead) ReturnFreeMemory gives their
// pages back to the system.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/free_memory.h"

// Under the address sanitizer its own allocator stands in for the system's.
#if defined(__SANITIZE_ADDRESS__)
#define VR_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VR_OWN_ALLOCATOR 1
#endif
#endif

namespace {

// Resident pages of the process, in kilobytes (0 where the system does not say).
long ResidentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4;
}

TEST(FreeMemory, FreedBlocksInsideTheHeapGoBack) {
#if defined(VR_OWN_ALLOCATOR) || !defined(__GLIBC__)
    GTEST_SKIP() << "only the system's own allocator keeps freed blocks";
#else
    if (ResidentKb() == 0) GTEST_SKIP() << "no resident size to read";
    // Blocks below the size the allocator maps on its own, written to, then freed but the last (which
    // keeps the heap from shrinking at its top by itself).
    std::vector<char*> blocks;
    for (int i = 0; i < 80; ++i) {
        char* b = static_cast<char*>(std::malloc(100 * 1024));
        ASSERT_NE(b, nullptr);
        std::memset(b, 1 + i, 100 * 1024);
        blocks.push_back(b);
    }
    for (size_t i = 0; i + 1 < blocks.size(); ++i) std::free(blocks[i]);
    const long before = ResidentKb();
    engine::ReturnFreeMemory();
    const long after = ResidentKb();
    std::free(blocks.back());
    EXPECT_LT(after, before - 4 * 1024) << "about 7.8 MB freed inside the heap";
#endif
}

}  // namespace
