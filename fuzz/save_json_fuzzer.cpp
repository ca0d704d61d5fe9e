// Fuzz target: the save file's JSON reader. Any text either reads as a record, reads as no record or is
// a ProgressJsonError; a record that was read writes out and reads back as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/data/progress_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<Progress> progress;
    try {
        progress = ProgressJson::Read(text);
    } catch (const ProgressJsonError&) {
        return 0;
    }
    if (!progress) return 0;
    const std::string written = ProgressJson::Write(*progress);
    auto again = ProgressJson::Read(written);
    if (!again || !(*again == *progress)) std::abort();
    return 0;
}
