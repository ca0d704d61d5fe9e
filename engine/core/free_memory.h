#pragma once
// Hands the memory the allocator keeps free inside its pools back to the system. Freed blocks stay
// resident until then (the allocator only gives back the top of its heap by itself), so after a burst
// of short-lived allocations (a scene's parsed file, the scenes that went, pictures rasterised ahead)
// the process would keep its size at the burst's peak. Takes a few tenths of a millisecond: call it
// where the screen is covered anyway (a scene change, the loader).
namespace engine {

void ReturnFreeMemory();

}  // namespace engine
