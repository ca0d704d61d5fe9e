/*
 * Builds a byte stream by appending to one buffer; nearly every writing call returns the writer,
 * so records chain in the order they must appear. The record methods emit a record byte and its
 * fields through the raw value methods, which tests also call directly for member values and for
 * malformed input. Nothing is checked: ids, lengths, value counts and a closing End are up to the
 * caller, which is what lets a test write a broken stream. A usual stream is Header, any Library
 * records, the objects with their values, then End.
 */
#pragma once
// Test helper: writes MS-NRBF records byte by byte, the way the .NET serializer lays them out, so that
// tests can build streams (good and broken) without a .NET runtime.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

class NrbfStreamWriter {
public:
    // BinaryTypeEnumeration of a member.
    struct Member {
        std::string name;
        std::uint8_t binaryType;     // 0 primitive, 1 string, 2 object, 3 system class, 4 class, 5-7 arrays
        std::uint8_t primitive = 0;  // for primitive members
        std::string className = {};  // for system class and class members
        std::int32_t library = 0;    // for class members
    };
    static Member Primitive(std::string name, std::uint8_t type) { return {std::move(name), 0, type}; }
    static Member String(std::string name) { return {std::move(name), 1}; }
    static Member SystemClass(std::string name, std::string cls) {
        return {std::move(name), 3, 0, std::move(cls)};
    }
    static Member Class(std::string name, std::string cls, std::int32_t lib) {
        return {std::move(name), 4, 0, std::move(cls), lib};
    }

    static constexpr std::uint8_t kInt32 = 8;
    static constexpr std::uint8_t kInt64 = 9;

    NrbfStreamWriter& Header(std::int32_t rootId) {
        // Record byte 0, the root object's id, a header id of -1, then format version 1 and 0 as
        // major and minor.
        U8(0).I32(rootId).I32(-1).I32(1).I32(0);
        return *this;
    }
    NrbfStreamWriter& Library(std::int32_t id, std::string_view name) { return U8(12).I32(id).Lps(name); }
    NrbfStreamWriter& End() { return U8(11); }

    // ClassWithMembersAndTypes (with a library) or SystemClassWithMembersAndTypes (library < 0). The
    // member values follow, written by the caller.
    NrbfStreamWriter& ClassRecord(std::int32_t id, std::string_view name, const std::vector<Member>& members,
                                  std::int32_t library) {
        // The record byte decides whether a library id is expected at the end: 4 has none, 5 does.
        // A library of 0 therefore still counts as one.
        U8(library < 0 ? 4 : 5).I32(id).Lps(name).I32(static_cast<std::int32_t>(members.size()));
        // Three separate passes, because the format stores all names first, then all type bytes,
        // then the extra type details. Merging the loops would interleave them.
        for (auto& m : members) Lps(m.name);
        for (auto& m : members) U8(m.binaryType);
        for (auto& m : members) {
            // Only types 0, 3, 4 and 7 have extra details; the others add no bytes here.
            if (m.binaryType == 0 || m.binaryType == 7) U8(m.primitive);
            if (m.binaryType == 3) Lps(m.className);
            if (m.binaryType == 4) Lps(m.className).I32(m.library);
        }
        if (library >= 0) I32(library);
        return *this;
    }
    // ClassWithMembers / SystemClassWithMembers: names only; every value is a record of its own.
    NrbfStreamWriter& UntypedClassRecord(std::int32_t id, std::string_view name,
                                         const std::vector<std::string>& members, std::int32_t library) {
        // Same layout as ClassRecord without the two type passes, under record byte 2 or 3.
        U8(library < 0 ? 2 : 3).I32(id).Lps(name).I32(static_cast<std::int32_t>(members.size()));
        for (auto& m : members) Lps(m);
        if (library >= 0) I32(library);
        return *this;
    }
    NrbfStreamWriter& ClassWithId(std::int32_t id, std::int32_t metadataId) {
        // No names or types are written, so the values that follow must fit the layout of the
        // class record with id metadataId.
        return U8(1).I32(id).I32(metadataId);
    }

    NrbfStreamWriter& StringRecord(std::int32_t id, std::string_view text) { return U8(6).I32(id).Lps(text); }
    NrbfStreamWriter& Ref(std::int32_t id) { return U8(9).I32(id); }
    NrbfStreamWriter& Null() { return U8(10); }
    NrbfStreamWriter& Nulls256(std::uint8_t count) { return U8(13).U8(count); }
    NrbfStreamWriter& Nulls(std::int32_t count) { return U8(14).I32(count); }
    NrbfStreamWriter& TypedInt32(std::int32_t v) { return U8(8).U8(kInt32).I32(v); }

    // BinaryArray of one dimension whose elements are instances of a class.
    NrbfStreamWriter& ClassArray(std::int32_t id, std::int32_t length, std::string_view cls,
                                 std::int32_t library) {
        // The 0 selects a single-dimensional array and the 1 is its rank, so one length follows
        // and no lower bounds. The element type is 3 with a class name, or 4 with a class name and
        // library id.
        U8(7).I32(id).U8(0).I32(1).I32(length).U8(library < 0 ? 3 : 4).Lps(cls);
        if (library >= 0) I32(library);
        return *this;
    }
    NrbfStreamWriter& ObjectArray(std::int32_t id, std::int32_t length) { return U8(16).I32(id).I32(length); }
    NrbfStreamWriter& PrimitiveArray(std::int32_t id, std::int32_t length, std::uint8_t type) {
        return U8(15).I32(id).I32(length).U8(type);
    }

    // ---- raw values ----
    NrbfStreamWriter& U8(std::uint8_t v) {
        _bytes.push_back(v);
        return *this;
    }
    NrbfStreamWriter& I32(std::int32_t v) { return Le(static_cast<std::uint32_t>(v), 4); }
    NrbfStreamWriter& I64(std::int64_t v) { return Le(static_cast<std::uint64_t>(v), 8); }
    NrbfStreamWriter& Lps(std::string_view s) {
        // The length goes out in groups of seven bits, lowest first, with the high bit set while
        // more follow: 300 becomes AC 02. The loop runs at least once, so an empty string still
        // writes a single 0. The length counts bytes, not characters.
        auto n = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            U8(n ? b | 0x80 : b);
        } while (n);
        _bytes.insert(_bytes.end(), s.begin(), s.end());
        return *this;
    }
    NrbfStreamWriter& Bytes(std::initializer_list<std::uint8_t> bytes) {
        _bytes.insert(_bytes.end(), bytes);
        return *this;
    }

    // A reference to the live buffer: later writes show through it, but may invalidate spans and
    // iterators taken from it.
    const std::vector<std::uint8_t>& bytes() const { return _bytes; }
    std::string str() const { return std::string(_bytes.begin(), _bytes.end()); }

private:
    NrbfStreamWriter& Le(std::uint64_t v, int size) {
        // Lowest byte first whatever the host's byte order. The callers cast to unsigned
        // beforehand, so -2 as four bytes becomes FE FF FF FF.
        for (int k = 0; k < size; ++k) _bytes.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
        return *this;
    }
    std::vector<std::uint8_t> _bytes;
};
