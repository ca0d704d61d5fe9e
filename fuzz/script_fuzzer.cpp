// Fuzz target: the automation script parser. Any text either parses into events with finite,
// non-negative times in order, or is refused with one error line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/host/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto events = engine::ParseScript(text, error);
    if (!events) {
        if (error.empty()) std::abort();
        return 0;
    }
    double last = 0;
    for (const auto& e : *events) {
        if (!std::isfinite(e.time) || e.time < last) std::abort();
        last = e.time;
    }
    return 0;
}
