#pragma once
// Enumerations that designers write by name in scene files ("filter": "Point") or, as before, by number.
//
//     enum class FilterMode { Point, Bilinear };
//     VR_NAMED_ENUM(FilterMode, "Point", "Bilinear")   // at namespace engine scope, after the enum
#include <cstddef>
#include <iterator>
#include <string>

#include "engine/core/fields.h"

namespace engine::detail {

// The index of the value named in `j` (a name from `names` or a number below `count`).
int ReadEnumIndex(const nlohmann::json& j, const char* const* names, size_t count, LoadContext& c,
                  const std::string& p);

}  // namespace engine::detail

#define VR_NAMED_ENUM(Enum, ...)                                                                        \
    template <>                                                                                         \
    struct FieldCodec<Enum> {                                                                           \
        static void Read(const nlohmann::json& j, Enum& v, LoadContext& c, const std::string& p) {      \
            static constexpr const char* kNames[] = {__VA_ARGS__};                                      \
            v = static_cast<Enum>(::engine::detail::ReadEnumIndex(j, kNames, std::size(kNames), c, p)); \
        }                                                                                               \
    }
