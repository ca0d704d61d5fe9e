#pragma once
// Reads a stream in the published MS-NRBF binary serialization format into an object graph
// (nrbf_graph.h). It knows the format only, not what the objects mean.
//
// The input is untrusted: a truncated stream, a broken record, a reference to an object that never
// comes, or a stream that would need more than the limits below is an NrbfError, never a crash, a hang
// or an unbounded allocation. Every length is checked against the bytes left before anything is
// allocated for it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/serial/nrbf_graph.h"

namespace engine {

class NrbfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NrbfReader {
public:
    struct Limits {
        int maxDepth = 64;                  // records nested inside member or element values
        std::size_t maxObjects = 1u << 18;  // objects in the table
        std::size_t maxValues = 1u << 20;   // member and element values over the whole stream
    };

    // Reads from the SerializedStreamHeader to the MessageEnd record; bytes after it are ignored (a file
    // rewritten shorter in place keeps stale bytes there).
    static NrbfGraph Read(std::span<const std::uint8_t> bytes, const Limits& limits);
    static NrbfGraph Read(std::span<const std::uint8_t> bytes) { return Read(bytes, Limits{}); }
    static NrbfGraph Read(std::string_view bytes) {
        return Read(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }

private:
    // How the members of a class record are laid out, kept for later ClassWithId records.
    struct ClassLayout {
        std::shared_ptr<const NrbfClassInfo> info;
        bool typed = false;
        std::vector<std::uint8_t> binaryTypes;     // BinaryTypeEnumeration per member (typed only)
        std::vector<std::uint8_t> primitiveTypes;  // for members of primitive type
    };

    NrbfReader(std::span<const std::uint8_t> bytes, const Limits& limits) : _bytes(bytes), _limits(limits) {}
    NrbfGraph Run();

    // ---- records ----
    void ReadHeader();
    void ReadLibrary();
    // A record that defines an object; returns its id. `type` has been consumed.
    std::int32_t ReadObjectRecord(std::uint8_t type, int depth);
    // A record in the place of a value. With `nullRun` given, ObjectNullMultiple records are allowed and
    // their count is stored there (the value returned is then null).
    NrbfValue ReadValueRecord(int depth, std::uint32_t* nullRun);
    std::int32_t ReadClass(std::uint8_t type, int depth);
    std::int32_t ReadClassWithId(int depth);
    void ReadMembers(NrbfObject& object, const ClassLayout& layout, int depth);
    std::int32_t ReadString();
    std::int32_t ReadBinaryArray(int depth);
    std::int32_t ReadSingleArray(std::uint8_t type, int depth);
    void ReadElements(NrbfObject& array, std::size_t count, std::uint8_t binaryType,
                      std::uint8_t primitiveType, int depth);
    void ReadAdditionalInfo(std::uint8_t binaryType, std::uint8_t& primitiveType);

    // ---- values ----
    NrbfValue ReadPrimitive(std::uint8_t primitiveType);
    std::uint8_t ReadPrimitiveType();
    std::size_t MinimumSize(std::uint8_t primitiveType) const;

    // ---- bytes ----
    void Need(std::size_t count) const;
    std::size_t Left() const { return _bytes.size() - _pos; }
    std::uint8_t Byte();
    std::int32_t Int32();
    std::uint64_t Raw(int size);
    std::string LengthPrefixedString();
    std::int32_t Count(const char* what);  // a non-negative 32-bit length

    NrbfObject& NewObject(std::int32_t id, NrbfObject::Kind kind);
    void CountValues(std::size_t count);
    [[noreturn]] void Fail(const std::string& problem) const;

    std::span<const std::uint8_t> _bytes;
    std::size_t _pos = 0;
    Limits _limits;
    NrbfGraph _graph;
    std::size_t _values = 0;
    std::unordered_map<std::int32_t, std::string> _libraries;
    std::unordered_map<std::int32_t, ClassLayout> _layouts;  // by the object id of the class record
    std::vector<std::int32_t> _references;                   // ids named by MemberReference records
};

}  // namespace engine
