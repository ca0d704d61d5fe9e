/*
 * Decodes a binary serialization stream in a single forward pass and builds the object graph from
 * it. Run takes the header, then top-level records until the message end, and hands the ones that
 * define objects to ReadObjectRecord. Containers read their members or elements through
 * ReadValueRecord, which can come back to ReadObjectRecord for a nested object, so depth is passed
 * down and checked there. All byte access moves the one cursor _pos, and the record methods share
 * the tables of libraries, class layouts and objects, which later records look up by id. Problems
 * go to Fail, which throws, so a caller gets either a finished graph or an exception.
 */
#include "engine/serial/nrbf_reader.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// RecordTypeEnumeration.
enum Record : std::uint8_t {
    kSerializedStreamHeader = 0,
    kClassWithId = 1,
    // The four class records differ in two ways: the System pair carries no library id, and the
    // AndTypes pair carries the type of each member. ReadClass handles all four with those two
    // flags.
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    // Holds its count in one byte, while kObjectNullMultiple holds a 32-bit count; apart from that
    // the two are read alike.
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
    kMethodCall = 21,
    kMethodReturn = 22,
};

// BinaryTypeEnumeration.
enum BinaryType : std::uint8_t {
    // The one type whose values stand in the stream without a record byte in front of them.
    // Members and elements of the other types are read as records.
    kPrimitive = 0,
    kString = 1,
    kObject = 2,
    kSystemClass = 3,
    kClass = 4,
    kObjectArray = 5,
    kStringArray = 6,
    kPrimitiveArray = 7,
};

// BinaryArrayTypeEnumeration: 0 Single, 1 Jagged, 2 Rectangular, 3-5 the same with lower bounds.
constexpr std::uint8_t kLastArrayType = 5;
// From this kind on the record carries one more Int32 per dimension, which has to be consumed
// before the element type can be read.
constexpr std::uint8_t kFirstOffsetArrayType = 3;
// The highest rank .NET allows for an array; it also bounds the loops over the dimensions.
constexpr std::int32_t kMaxRank = 32;

// Two lower-case digits for error messages: 13 gives "0x0d".
std::string Hex(std::uint8_t b) {
    const char* digits = "0123456789abcdef";
    return std::string("0x") + digits[b >> 4] + digits[b & 15];
}

// Tells Run and ReadValueRecord which records may go to ReadObjectRecord. The list must match the
// switch there: a type added only here would end in that switch's failing default.
bool IsObjectRecord(std::uint8_t type) {
    switch (type) {
        case kClassWithId:
        case kSystemClassWithMembers:
        case kClassWithMembers:
        case kSystemClassWithMembersAndTypes:
        case kClassWithMembersAndTypes:
        case kBinaryObjectString:
        case kBinaryArray:
        case kArraySinglePrimitive:
        case kArraySingleObject:
        case kArraySingleString:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Each call uses a reader of its own, so no ids or counts carry over between streams. Strings are
// copied out of the bytes, so the span need only live until the call returns.
NrbfGraph NrbfReader::Read(std::span<const std::uint8_t> bytes, const Limits& limits) {
    NrbfReader reader(bytes, limits);
    return reader.Run();
}

NrbfGraph NrbfReader::Run() {
    ReadHeader();
    for (;;) {
        // Kept so that an error about the record's type can name the byte where the record starts,
        // not the one after it.
        const std::size_t at = _pos;
        const std::uint8_t type = Byte();
        if (type == kMessageEnd) break;
        if (type == kBinaryLibrary) {
            ReadLibrary();
        } else if (IsObjectRecord(type)) {
            ReadObjectRecord(type, 0);
        } else if (type == kMethodCall || type == kMethodReturn) {
            _pos = at;
            Fail("remoting method records are not supported");
        } else {
            _pos = at;
            Fail("record " + Hex(type) + " cannot stand at the top level");
        }
    }
    // Ids can be checked only after the last record, because a member may refer to an object that
    // is written later.
    if (!_graph.Find(_graph.rootId))
        Fail("the root object " + std::to_string(_graph.rootId) + " was never written");
    for (std::int32_t id : _references) {
        if (!_graph.Find(id))
            Fail("a member refers to object " + std::to_string(id) + ", which was never written");
    }
    // _graph is a member, so without the move the whole graph would be copied. The reader is of no
    // further use after this.
    return std::move(_graph);
}

// ---------------------------------------------------------------------------------------------- records

void NrbfReader::ReadHeader() {
    // An empty stream does not get this far: Byte fails first, with the message about the stream
    // ending.
    if (Byte() != kSerializedStreamHeader) {
        _pos = 0;
        Fail("not a binary serialization stream (no header record)");
    }
    _graph.rootId = Int32();
    Int32();  // header id: used by remoting only
    const std::int32_t major = Int32();
    const std::int32_t minor = Int32();
    if (major != 1 || minor != 0)
        Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
}

// Must have run before a class record that names this id, since ReadClass looks the library up at
// once.
void NrbfReader::ReadLibrary() {
    const std::int32_t id = Int32();
    std::string name = LengthPrefixedString();
    if (!_libraries.emplace(id, std::move(name)).second)
        Fail("library " + std::to_string(id) + " is defined twice");
}

// The single place where nesting is limited. Top-level records have depth 0 and each container
// passes depth + 1 to its values, so with a maxDepth of 64 an object at depth 64 is still read and
// one at depth 65 fails. This bounds the recursion on the call stack.
std::int32_t NrbfReader::ReadObjectRecord(std::uint8_t type, int depth) {
    if (depth > _limits.maxDepth) Fail("records are nested too deeply");
    switch (type) {
        case kClassWithId:
            return ReadClassWithId(depth);
        case kSystemClassWithMembers:
        case kClassWithMembers:
        case kSystemClassWithMembersAndTypes:
        case kClassWithMembersAndTypes:
            return ReadClass(type, depth);
        case kBinaryObjectString:
            return ReadString();
        case kBinaryArray:
            return ReadBinaryArray(depth);
        case kArraySinglePrimitive:
        case kArraySingleObject:
        case kArraySingleString:
            return ReadSingleArray(type, depth);
        default:
            Fail("record " + Hex(type) + " does not define an object");
    }
}

// The returned value never contains an object: a nested one is stored in the graph's table and
// only its id comes back, just as for a reference record. The loop exists for library records,
// which are taken in passing and yield no value.
NrbfValue NrbfReader::ReadValueRecord(int depth, std::uint32_t* nullRun) {
    for (;;) {
        const std::size_t at = _pos;
        const std::uint8_t type = Byte();
        switch (type) {
            case kBinaryLibrary:
                // A library is written just before the first record that needs it, even among values.
                ReadLibrary();
                continue;
            case kMemberReference: {
                const std::int32_t id = Int32();
                // The object may not exist yet, so the id is only noted here and checked at the
                // end of Run.
                _references.push_back(id);
                return NrbfValue::Reference(id);
            }
            case kMemberPrimitiveTyped:
                // The type byte stands in front of the value, so the inner call must consume it
                // first.
                return ReadPrimitive(ReadPrimitiveType());
            case kObjectNull:
                return NrbfValue::Null();
            case kObjectNullMultiple256:
            case kObjectNullMultiple: {
                // ReadMembers passes null, because a member takes exactly one value and a run
                // could not be spread over several.
                if (!nullRun) {
                    _pos = at;
                    Fail("a run of nulls outside an array");
                }
                const std::uint32_t n =
                    type == kObjectNullMultiple256 ? Byte() : static_cast<std::uint32_t>(Count("null run"));
                // ReadElements takes a count of zero to mean that no run was read, so a run of
                // zero must not get through.
                if (n == 0) Fail("an empty run of nulls");
                *nullRun = n;
                return NrbfValue::Null();
            }
            default:
                if (!IsObjectRecord(type)) {
                    _pos = at;
                    Fail("record " + Hex(type) + " cannot stand in the place of a value");
                }
                // Reads the whole nested object, with its members or elements, before the value
                // that refers to it is returned.
                return NrbfValue::Reference(ReadObjectRecord(type, depth));
        }
    }
}

// Reads the class description, stores it as a layout under the object's id, then reads the
// object's own members with it. Later ClassWithId records name that same id to reuse the
// description.
std::int32_t NrbfReader::ReadClass(std::uint8_t type, int depth) {
    const bool typed = type == kSystemClassWithMembersAndTypes || type == kClassWithMembersAndTypes;
    const bool system = type == kSystemClassWithMembers || type == kSystemClassWithMembersAndTypes;

    // ClassInfo
    const std::int32_t id = Int32();
    auto info = std::make_shared<NrbfClassInfo>();
    info->name = LengthPrefixedString();
    const std::int32_t memberCount = Count("member count");
    // Each name takes at least its one length byte, so a count above the bytes left cannot be
    // honest. Checking it first keeps the reserve below from asking for a huge block.
    if (static_cast<std::size_t>(memberCount) > Left()) Fail("more members than bytes left");
    info->memberNames.reserve(static_cast<std::size_t>(memberCount));
    for (std::int32_t k = 0; k < memberCount; ++k) info->memberNames.push_back(LengthPrefixedString());

    ClassLayout layout;
    layout.typed = typed;
    if (typed) {
        // MemberTypeInfo: all binary types first, then the additional information of each in turn.
        Need(static_cast<std::size_t>(memberCount));
        layout.binaryTypes.assign(_bytes.begin() + static_cast<std::ptrdiff_t>(_pos),
                                  _bytes.begin() + static_cast<std::ptrdiff_t>(_pos) + memberCount);
        _pos += static_cast<std::size_t>(memberCount);
        // Entries stay 0 for members that have no primitive type. ReadMembers looks at an entry
        // only where the binary type is kPrimitive.
        layout.primitiveTypes.assign(static_cast<std::size_t>(memberCount), 0);
        for (std::int32_t k = 0; k < memberCount; ++k) {
            ReadAdditionalInfo(layout.binaryTypes[static_cast<std::size_t>(k)],
                               layout.primitiveTypes[static_cast<std::size_t>(k)]);
        }
    }
    if (!system) {
        const std::int32_t library = Int32();
        auto lib = _libraries.find(library);
        if (lib == _libraries.end())
            Fail("class " + info->name + " names the unknown library " + std::to_string(library));
        info->library = lib->second;
    }
    layout.info = std::move(info);

    NrbfObject& object = NewObject(id, NrbfObject::Kind::Class);
    object.classInfo = layout.info;
    // The layout goes into the map before the members are read, because a member may already reuse
    // it: in a linked list the first node's next member can hold a ClassWithId record that names
    // the node still being read.
    auto [it, fresh] = _layouts.emplace(id, std::move(layout));
    if (!fresh) Fail("class metadata " + std::to_string(id) + " is defined twice");
    ReadMembers(object, it->second, depth);
    return id;
}

// Such a record holds only its own id and the id of an earlier object of the same class; names and
// types come from that object's layout. Both objects then share one NrbfClassInfo.
std::int32_t NrbfReader::ReadClassWithId(int depth) {
    const std::int32_t id = Int32();
    const std::int32_t metadataId = Int32();
    auto it = _layouts.find(metadataId);
    if (it == _layouts.end())
        Fail("object " + std::to_string(id) + " reuses the unknown class " + std::to_string(metadataId));
    NrbfObject& object = NewObject(id, NrbfObject::Kind::Class);
    object.classInfo = it->second.info;
    // The layout map only grows while the members are read, and its nodes never move.
    ReadMembers(object, it->second, depth);
    return id;
}

// Fills values in the order of memberNames, one value per name. Without types in the layout every
// member is read as a record, and a primitive then brings its type in a MemberPrimitiveTyped
// record.
void NrbfReader::ReadMembers(NrbfObject& object, const ClassLayout& layout, int depth) {
    const std::size_t count = layout.info->memberNames.size();
    // Counted before the reserve, so a class reused by many small records cannot claim memory
    // beyond the limit on values.
    CountValues(count);
    object.values.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        if (layout.typed && layout.binaryTypes[k] == kPrimitive) {
            object.values.push_back(ReadPrimitive(layout.primitiveTypes[k]));
        } else {
            object.values.push_back(ReadValueRecord(depth + 1, nullptr));
        }
    }
}

std::int32_t NrbfReader::ReadString() {
    const std::int32_t id = Int32();
    std::string text = LengthPrefixedString();
    NrbfObject& object = NewObject(id, NrbfObject::Kind::String);
    object.text = std::move(text);
    return id;
}

// Handles arrays of every rank. The elements go into one flat list whose size is the product of
// the lengths: lengths 2 and 3 give 6 values, and the element at row 1, column 2 is at 1 * 3 + 2 =
// 5.
std::int32_t NrbfReader::ReadBinaryArray(int depth) {
    const std::int32_t id = Int32();
    const std::uint8_t arrayType = Byte();
    if (arrayType > kLastArrayType) Fail("unknown array kind " + Hex(arrayType));
    const std::int32_t rank = Int32();
    if (rank < 1 || rank > kMaxRank) Fail("array rank " + std::to_string(rank) + " out of range");
    std::vector<std::int32_t> lengths;
    std::uint64_t total = 1;
    for (std::int32_t k = 0; k < rank; ++k) {
        const std::int32_t n = Count("array length");
        lengths.push_back(n);
        total *= static_cast<std::uint64_t>(n);
        // Checked after each factor, not once at the end: the product is back under the limit
        // before the next length multiplies it, so with the default limit it stays far below 64
        // bits. A length of 0 makes the total 0, an array without elements.
        if (total > _limits.maxValues) Fail("array of more elements than the reader allows");
    }
    if (arrayType >= kFirstOffsetArrayType) {
        for (std::int32_t k = 0; k < rank; ++k) Int32();  // lower bounds: kept by nobody
    }
    const std::uint8_t elementType = Byte();
    std::uint8_t primitiveType = 0;
    ReadAdditionalInfo(elementType, primitiveType);

    NrbfObject& array = NewObject(id, NrbfObject::Kind::Array);
    array.lengths = std::move(lengths);
    ReadElements(array, static_cast<std::size_t>(total), elementType, primitiveType, depth);
    return id;
}

std::int32_t NrbfReader::ReadSingleArray(std::uint8_t type, int depth) {
    const std::int32_t id = Int32();
    const std::int32_t length = Count("array length");
    // Only primitive arrays carry a type byte of their own. For the other two the element type
    // follows from the record, and their elements are read as records either way.
    std::uint8_t elementType = type == kArraySingleString ? kString : kObject;
    std::uint8_t primitiveType = 0;
    if (type == kArraySinglePrimitive) {
        elementType = kPrimitive;
        primitiveType = ReadPrimitiveType();
    }
    NrbfObject& array = NewObject(id, NrbfObject::Kind::Array);
    array.lengths = {length};
    ReadElements(array, static_cast<std::size_t>(length), elementType, primitiveType, depth);
    return id;
}

// Shared by both array readers. Primitive elements are packed values of one type; anything else is
// a sequence of records, in which a single record may fill several places with nulls.
void NrbfReader::ReadElements(NrbfObject& array, std::size_t count, std::uint8_t binaryType,
                              std::uint8_t primitiveType, int depth) {
    CountValues(count);
    if (binaryType == kPrimitive) {
        // Inline values: the whole array must fit in what is left before anything is allocated for it.
        if (count > Left() / MinimumSize(primitiveType)) Fail("array longer than the bytes left");
        array.values.reserve(count);
        for (std::size_t k = 0; k < count; ++k) array.values.push_back(ReadPrimitive(primitiveType));
        return;
    }
    // Every element record takes at least one byte, except that one null run may stand for many.
    array.values.reserve(std::min(count, Left()));
    while (array.values.size() < count) {
        std::uint32_t run = 0;
        NrbfValue value = ReadValueRecord(depth + 1, &run);
        if (run == 0) {
            array.values.push_back(value);
            continue;
        }
        // With 4 of 10 elements read, a run of 6 just fits and a run of 7 fails.
        if (run > count - array.values.size()) Fail("a run of nulls runs past the end of its array");
        // The added elements are default values, which are null.
        array.values.resize(array.values.size() + run);
    }
}

// Type names and library ids are read only to move past them; what is kept is the primitive type.
// The order and size of these reads matter, since the next field starts right where they end.
void NrbfReader::ReadAdditionalInfo(std::uint8_t binaryType, std::uint8_t& primitiveType) {
    switch (binaryType) {
        case kPrimitive:
        case kPrimitiveArray:
            primitiveType = ReadPrimitiveType();
            break;
        case kSystemClass:
            LengthPrefixedString();
            break;
        case kClass:
            LengthPrefixedString();
            Int32();  // library id: a class of a library not yet written is legal here
            break;
        case kString:
        case kObject:
        case kObjectArray:
        case kStringArray:
            break;
        default:
            Fail("unknown member type " + Hex(binaryType));
    }
}

// ----------------------------------------------------------------------------------------------- values

std::uint8_t NrbfReader::ReadPrimitiveType() {
    // The format leaves 4 unassigned. Rejecting bad types here means ReadPrimitive and MinimumSize
    // receive known ones.
    const std::uint8_t type = Byte();
    // Null and String are not primitive values here: strings are objects of their own.
    if (type < 1 || type > 16 || type == 4) Fail("unknown primitive type " + Hex(type));
    return type;
}

// A lower bound used to check an array's length before reserving. It must not exceed the real size
// of a value, or valid arrays would be refused.
std::size_t NrbfReader::MinimumSize(std::uint8_t primitiveType) const {
    switch (static_cast<NrbfPrimitive>(primitiveType)) {
        case NrbfPrimitive::Int16:
        case NrbfPrimitive::UInt16:
            return 2;
        case NrbfPrimitive::Int32:
        case NrbfPrimitive::UInt32:
        case NrbfPrimitive::Single:
            return 4;
        case NrbfPrimitive::Int64:
        case NrbfPrimitive::UInt64:
        case NrbfPrimitive::Double:
        case NrbfPrimitive::TimeSpan:
        case NrbfPrimitive::DateTime:
            return 8;
        default:
            return 1;  // Boolean, Byte, SByte, Char (1 to 4), Decimal (a string of at least its length)
    }
}

// Which union field is set depends on the type: i for signed values, Boolean and times, u for
// unsigned ones, d for floating point, text for Char and Decimal.
NrbfValue NrbfReader::ReadPrimitive(std::uint8_t primitiveType) {
    NrbfValue v;
    v.kind = NrbfValue::Kind::Primitive;
    v.primitive = static_cast<NrbfPrimitive>(primitiveType);
    switch (v.primitive) {
        case NrbfPrimitive::Boolean:
            v.i = Byte() != 0;
            break;
        case NrbfPrimitive::Byte:
            v.u = Byte();
            break;
        case NrbfPrimitive::SByte:
            v.i = static_cast<std::int8_t>(Byte());
            break;
        case NrbfPrimitive::Int16:
            // The cast restores the sign: the bytes FE FF give 0xFFFE, which becomes -2.
            v.i = static_cast<std::int16_t>(Raw(2));
            break;
        case NrbfPrimitive::UInt16:
            v.u = Raw(2);
            break;
        case NrbfPrimitive::Int32:
            v.i = static_cast<std::int32_t>(Raw(4));
            break;
        case NrbfPrimitive::UInt32:
            v.u = Raw(4);
            break;
        case NrbfPrimitive::Int64:
        case NrbfPrimitive::TimeSpan:
        case NrbfPrimitive::DateTime:
            v.i = static_cast<std::int64_t>(Raw(8));
            break;
        case NrbfPrimitive::UInt64:
            v.u = Raw(8);
            break;
        case NrbfPrimitive::Single: {
            const auto bits = static_cast<std::uint32_t>(Raw(4));
            float f;
            // Copies the bits unchanged into a float, which is then widened to double without
            // loss.
            std::memcpy(&f, &bits, sizeof f);
            v.d = f;
            break;
        }
        case NrbfPrimitive::Double: {
            const std::uint64_t bits = Raw(8);
            std::memcpy(&v.d, &bits, sizeof v.d);
            break;
        }
        case NrbfPrimitive::Char: {
            // One character in UTF-8: the lead byte tells how many follow.
            const std::uint8_t lead = Byte();
            int extra = lead < 0x80                    ? 0
                        : lead >= 0xC2 && lead <= 0xDF ? 1
                        : lead >= 0xE0 && lead <= 0xEF ? 2
                        : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                       : -1;
            if (extra < 0) Fail("a char value that is not UTF-8");
            std::string ch(1, static_cast<char>(lead));
            for (int k = 0; k < extra; ++k) {
                const std::uint8_t next = Byte();
                // Following bytes must have the form 10xxxxxx. For example C3 A9 has a lead that
                // asks for one more byte, and A9 qualifies.
                if ((next & 0xC0) != 0x80) Fail("a char value that is not UTF-8");
                ch.push_back(static_cast<char>(next));
            }
            // The index is taken before the push, so it is the position the new text will get.
            v.text = static_cast<std::uint32_t>(_graph.texts.size());
            _graph.texts.push_back(std::move(ch));
            break;
        }
        case NrbfPrimitive::Decimal: {
            // Decimals travel as their invariant-culture text.
            std::string text = LengthPrefixedString();
            v.text = static_cast<std::uint32_t>(_graph.texts.size());
            _graph.texts.push_back(std::move(text));
            break;
        }
        default:
            Fail("unknown primitive type " + Hex(primitiveType));
    }
    return v;
}

// ------------------------------------------------------------------------------------------------ bytes

void NrbfReader::Need(std::size_t count) const {
    if (count > Left()) Fail("the stream ends inside a record");
}

std::uint8_t NrbfReader::Byte() {
    Need(1);
    return _bytes[_pos++];
}

// Assembles the value with the lowest byte first, whatever the byte order of the machine: 2C 01
// gives 0x012C, or 300.
std::uint64_t NrbfReader::Raw(int size) {
    Need(static_cast<std::size_t>(size));
    std::uint64_t v = 0;
    for (int k = 0; k < size; ++k)
        v |= static_cast<std::uint64_t>(_bytes[_pos + static_cast<std::size_t>(k)]) << (8 * k);
    _pos += static_cast<std::size_t>(size);
    return v;
}

std::int32_t NrbfReader::Int32() {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Raw(4)));
}

std::int32_t NrbfReader::Count(const char* what) {
    const std::int32_t n = Int32();
    if (n < 0) Fail(std::string("negative ") + what);
    return n;
}

std::string NrbfReader::LengthPrefixedString() {
    // The length is a 7-bit varint of one to five bytes; the fifth may carry three bits only.
    std::uint32_t length = 0;
    // Each byte adds seven bits, lowest first: AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300. The
    // test on the fifth byte also refuses its continuation bit, so the loop ends there at the
    // latest and the length stays below 2^31.
    for (int k = 0;; ++k) {
        const std::uint8_t b = Byte();
        if (k == 4 && b > 0x07) Fail("string length out of range");
        length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * k);
        if ((b & 0x80) == 0) break;
    }
    if (length > Left()) Fail("a string longer than the bytes left");
    std::string s(reinterpret_cast<const char*>(_bytes.data() + _pos), length);
    _pos += length;
    return s;
}

// Enters the object before its contents are read. The returned reference remains valid while
// nested objects are added, because an unordered_map keeps its elements in place when it rehashes;
// an iterator would not survive that.
NrbfObject& NrbfReader::NewObject(std::int32_t id, NrbfObject::Kind kind) {
    if (_graph.objects.size() >= _limits.maxObjects) Fail("more objects than the reader allows");
    auto [it, fresh] = _graph.objects.try_emplace(id);
    if (!fresh) Fail("object " + std::to_string(id) + " is defined twice");
    it->second.id = id;
    it->second.kind = kind;
    return it->second;
}

void NrbfReader::CountValues(std::size_t count) {
    // The subtraction cannot wrap, as _values never passes the limit; adding count first could
    // overflow.
    if (count > _limits.maxValues - _values) Fail("more values than the reader allows");
    _values += count;
}

// Reports the current _pos, usually just past the faulty field. Callers that want the start of the
// record set _pos back first.
void NrbfReader::Fail(const std::string& problem) const {
    throw NrbfError("NRBF stream, byte " + std::to_string(_pos) + ": " + problem);
}

}  // namespace engine
