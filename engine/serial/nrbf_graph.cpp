/*
 * Lookups over a decoded object graph: a member is found by name in an object, a reference value
 * is followed by id to its object, and values are read as integers or text, with null, nullopt or
 * an empty result when nothing fits.
 */
#include "engine/serial/nrbf_graph.h"

#include <limits>

namespace engine {

std::optional<std::int64_t> NrbfValue::AsInt64() const {
    if (kind != Kind::Primitive) return std::nullopt;
    switch (primitive) {
        case NrbfPrimitive::Boolean:
        case NrbfPrimitive::SByte:
        case NrbfPrimitive::Int16:
        case NrbfPrimitive::Int32:
        case NrbfPrimitive::Int64:
            return i;
        case NrbfPrimitive::Byte:
        case NrbfPrimitive::UInt16:
        case NrbfPrimitive::UInt32:
        case NrbfPrimitive::UInt64:
            // A cast above the signed maximum would change the value, so 9223372036854775808 gives
            // nullopt.
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
            return static_cast<std::int64_t>(u);
        default:
            return std::nullopt;
    }
}

const std::string& NrbfObject::ClassName() const {
    static const std::string kNone;
    return classInfo ? classInfo->name : kNone;
}

const NrbfValue* NrbfObject::Member(std::string_view name) const {
    if (kind != Kind::Class || !classInfo) return nullptr;
    const auto& names = classInfo->memberNames;
    // Bounded by both lists, so a name without a stored value counts as not found.
    for (size_t k = 0; k < names.size() && k < values.size(); ++k) {
        if (names[k] == name) return &values[k];
    }
    // Auto-properties are stored under the field the compiler made for them: "<Name>k__BackingField".
    constexpr std::string_view kSuffix = ">k__BackingField";
    // A second pass, so that an exact name anywhere wins over a backing field.
    for (size_t k = 0; k < names.size() && k < values.size(); ++k) {
        std::string_view n = names[k];
        // The length test comes first and keeps front() and substr() in range: "Speed" needs 5 + 1
        // + 16 = 22 characters.
        if (n.size() == name.size() + 1 + kSuffix.size() && n.front() == '<' &&
            n.substr(1, name.size()) == name && n.substr(1 + name.size()) == kSuffix) {
            return &values[k];
        }
    }
    return nullptr;
}

const NrbfObject* NrbfGraph::Find(std::int32_t id) const {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
}

const NrbfObject* NrbfGraph::Resolve(const NrbfValue& value) const {
    // Null means either not a reference or an id with no object.
    return value.IsReference() ? Find(value.id) : nullptr;
}

std::string_view NrbfGraph::Text(const NrbfValue& value) const {
    if (value.kind != NrbfValue::Kind::Primitive) return {};
    if (value.primitive != NrbfPrimitive::Char && value.primitive != NrbfPrimitive::Decimal) return {};
    // The view borrows from `texts` and must not outlive it.
    return value.text < texts.size() ? std::string_view(texts[value.text]) : std::string_view{};
}

}  // namespace engine
