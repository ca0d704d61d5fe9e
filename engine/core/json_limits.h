#pragma once
// Limits for JSON read from files: the text's size and the nesting depth of its arrays and objects,
// checked on the raw text before any parser or copy recurses through it. A file beyond either limit is
// refused with one line that says which limit it broke.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct JsonLimits {
    std::size_t maxBytes = 0;
    int maxDepth = 0;
};

// Nothing when `text` keeps within `limits`; otherwise why not ("nested 201 deep, the limit is 200").
// Brackets inside strings do not count; the text need not be valid JSON.
std::optional<std::string> CheckJsonLimits(std::string_view text, const JsonLimits& limits);

}  // namespace engine
