#pragma once
// The save file's text: the Progress record as compact JSON (UTF-8, no byte-order mark), members in
// field order, null as null, enumerations as their numbers.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/data/progress.h"

class ProgressJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ProgressJson {
public:
    static std::string Write(const Progress& progress);

    // Member names match exactly, else case-insensitively; unknown members are ignored; absent members
    // keep a new record's values. A document that is only null, empty or only whitespace is no record
    // (empty result); any other text that is not a progress object is a ProgressJsonError.
    static std::optional<Progress> Read(std::string_view text);
};
