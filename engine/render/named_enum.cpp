/*
 * Turns an enum value from a scene file, given as name or number, into its index in the table of
 * names.
 */
#include "engine/render/named_enum.h"

namespace engine::detail {

int ReadEnumIndex(const nlohmann::json& j, const char* const* names, size_t count, LoadContext& c,
                  const std::string& p) {
    std::string choices;
    for (size_t i = 0; i < count; ++i) choices += (i ? ", " : "") + std::string("\"") + names[i] + "\"";
    if (j.is_number_integer()) {
        auto n = j.get<long long>();
        // The sign is tested before the cast, as -1 would become a huge size_t; with two names
        // only 0 and 1 pass.
        if (n >= 0 && static_cast<size_t>(n) < count) return static_cast<int>(n);
        c.Fail(p, "the number " + std::to_string(n) + " is not one of " + choices);
    }
    if (!j.is_string()) WrongType(j, c, p, "a name or a number");
    const std::string name = j.get<std::string>();
    for (size_t i = 0; i < count; ++i) {
        if (name == names[i]) return static_cast<int>(i);
    }
    c.Fail(p, "\"" + name + "\" is not one of " + choices);
}

}  // namespace engine::detail
