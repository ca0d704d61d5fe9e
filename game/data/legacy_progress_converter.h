#pragma once
// Rebuilds a Progress record from the object graph of the old binary save file. The old game wrote its
// record with the platform's binary serializer: a "Progress" class whose members carry the field names
// of the record, with lists and string-keyed dictionaries of the standard collections beneath it.
#include <stdexcept>

#include "engine/serial/nrbf_graph.h"
#include "game/data/progress.h"

class LegacySaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LegacyProgressConverter {
public:
    static constexpr const char* kRootClass = "Progress";

    // A root of another type, or members of the wrong shape, are a LegacySaveError. Members the record
    // does not have are ignored; members the stream lacks keep a new record's values.
    static Progress Convert(const engine::NrbfGraph& graph);
};
