/*
 * Reads one JSON animation value into four float slots and records how many were given, so that
 * later code can check the count against what a property or parameter takes.
 */
#include "engine/anim/anim_value.h"

namespace engine {

void FieldCodec<AnimValue>::Read(const nlohmann::json& j, AnimValue& value, LoadContext& c,
                                 const std::string& p) {
    // Clears what the value held before, so slots that the JSON does not fill are 0.
    value = {};
    if (j.is_boolean()) {
        value.v[0] = j.get<bool>() ? 1.0f : 0.0f;
        value.count = 1;
        value.isBool = true;
    } else if (j.is_number()) {
        value.v[0] = j.get<float>();
        value.count = 1;
    } else if (j.is_string()) {
        Color color;
        FieldCodec<Color>::Read(j, color, c, p);
        value.v = {color.r, color.g, color.b, color.a};
        value.count = 4;
    } else if (j.is_array() && !j.empty() && j.size() <= 4) {
        for (size_t i = 0; i < j.size(); ++i) {
            // The element's index goes into the reported path, so a bad third element shows as
            // [2].
            if (!j[i].is_number()) detail::WrongType(j[i], c, p + "[" + std::to_string(i) + "]", "a number");
            value.v[i] = j[i].get<float>();
        }
        value.count = static_cast<int>(j.size());
    } else {
        detail::WrongType(j, c, p,
                          "a number, true/false, an array of 1 to 4 numbers or a colour \"#rrggbb\"");
    }
}

}  // namespace engine
