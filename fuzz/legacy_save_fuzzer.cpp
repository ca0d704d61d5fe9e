// Fuzz target: the old binary save reader, stream to object graph to progress record. Any bytes either
// give a record or end in a read error; a record that came out can be written as the JSON save.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/serial/nrbf_reader.h"
#include "game/data/legacy_progress_converter.h"
#include "game/data/progress_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::NrbfGraph graph;
    try {
        graph = engine::NrbfReader::Read(std::span(data, size));
    } catch (const engine::NrbfError&) {
        return 0;
    }
    try {
        const Progress progress = LegacyProgressConverter::Convert(graph);
        auto back = ProgressJson::Read(ProgressJson::Write(progress));
        if (!back) std::abort();
    } catch (const LegacySaveError&) {
    }
    return 0;
}
