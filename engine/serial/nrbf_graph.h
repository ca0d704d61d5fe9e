#pragma once
// The object graph read from a stream in the MS-NRBF binary serialization format (the format of .NET's
// BinaryFormatter). Every object of the stream (class instance, string, array) sits in one table keyed
// by its object id; member and element values refer to objects by id, so shared objects, forward
// references and cycles need no special handling here. Values of primitive type are held inline.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// PrimitiveTypeEnumeration of the format.
enum class NrbfPrimitive : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// One member or element value. Kept small: arrays of thousands of values are common.
struct NrbfValue {
    enum class Kind : std::uint8_t { Null, Primitive, Reference };

    Kind kind = Kind::Null;
    NrbfPrimitive primitive = NrbfPrimitive::Null;  // for Kind::Primitive
    union {
        std::int64_t i;      // signed integers, Boolean (0/1), TimeSpan and DateTime (raw 64 bits)
        std::uint64_t u;     // unsigned integers
        double d;            // Single and Double
        std::int32_t id;     // Kind::Reference: the object id
        std::uint32_t text;  // Char and Decimal: index into NrbfGraph::texts (UTF-8)
    };

    NrbfValue() : i(0) {}
    static NrbfValue Null() { return {}; }
    static NrbfValue Reference(std::int32_t objectId) {
        NrbfValue v;
        v.kind = Kind::Reference;
        v.id = objectId;
        return v;
    }

    bool IsNull() const { return kind == Kind::Null; }
    bool IsReference() const { return kind == Kind::Reference; }
    // The value as a signed 64-bit integer, for any integral primitive that fits (Boolean, Byte, SByte,
    // Int16..Int64, UInt16..UInt64). Empty for everything else.
    std::optional<std::int64_t> AsInt64() const;
};

// Class name, library and members, shared by every object written with the same class record.
struct NrbfClassInfo {
    std::string name;
    std::string library;  // empty for system classes
    std::vector<std::string> memberNames;
};

struct NrbfObject {
    enum class Kind : std::uint8_t { Class, String, Array };

    Kind kind = Kind::Class;
    std::int32_t id = 0;
    std::shared_ptr<const NrbfClassInfo> classInfo;  // Kind::Class
    std::string text;                                // Kind::String (UTF-8)
    std::vector<std::int32_t> lengths;               // Kind::Array: one length per dimension
    std::vector<NrbfValue> values;                   // members (in classInfo order) or elements (row-major)

    const std::string& ClassName() const;
    // The member written under `name`, or under the compiler's auto-property name "<name>k__BackingField".
    const NrbfValue* Member(std::string_view name) const;
};

struct NrbfGraph {
    std::int32_t rootId = 0;
    std::unordered_map<std::int32_t, NrbfObject> objects;
    std::vector<std::string> texts;  // Char and Decimal values

    const NrbfObject* Find(std::int32_t id) const;
    const NrbfObject* Root() const { return Find(rootId); }
    // The object a value refers to; null for a null value, a primitive or an unknown id.
    const NrbfObject* Resolve(const NrbfValue& value) const;
    // The text of a Char or Decimal primitive.
    std::string_view Text(const NrbfValue& value) const;
};

}  // namespace engine
