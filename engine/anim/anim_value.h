#pragma once
// A keyframe or parameter value in animation data: a number, true/false, an array of up to four
// numbers ([x, y], [x, y, z], [r, g, b, a]) or a colour "#rrggbb" / "#rrggbbaa".
#include <array>

#include "engine/core/fields.h"

namespace engine {

struct AnimValue {
    std::array<float, 4> v{};
    int count = 0;  // how many of v were given
    bool isBool = false;
};

template <>
struct FieldCodec<AnimValue> {
    static void Read(const nlohmann::json& j, AnimValue& value, LoadContext& c, const std::string& p);
};

}  // namespace engine
