/*
 * Scans the raw text once, tracking only string state and bracket depth, and stops at the first
 * limit broken.
 */
#include "engine/core/json_limits.h"

namespace engine {

std::optional<std::string> CheckJsonLimits(std::string_view text, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) {
        return std::to_string(text.size()) + " bytes long, the limit is " + std::to_string(limits.maxBytes);
    }
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[" passes and the third "[" is refused.
            if (++depth > limits.maxDepth) {
                return "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace engine
