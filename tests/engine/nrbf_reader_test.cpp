// The MS-NRBF reader on streams built record by record: what it makes of the records, and that broken
// or hostile streams end in an NrbfError rather than a crash, a hang or a huge allocation.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "engine/serial/nrbf_reader.h"
#include "nrbf_stream_writer.h"

using engine::NrbfError;
using engine::NrbfGraph;
using engine::NrbfObject;
using engine::NrbfReader;
using W = NrbfStreamWriter;

namespace {

// Primitive type codes as they appear in the stream. A member declared with one of them has its
// bare value in the record, without a record byte in front, so the writes after a ClassRecord must
// match these codes in order and width.
constexpr std::uint8_t kBoolean = 1, kChar = 3, kDecimal = 5, kDouble = 6, kInt16 = 7, kInt32 = 8, kInt64 = 9,
                       kSByte = 10, kUInt64 = 16;

// The span only borrows the writer's bytes. One test passes a temporary writer and inspects the
// graph after it is gone, so the graph must hold its own copies of names and text.
NrbfGraph Read(const W& w) {
    return NrbfReader::Read(std::span(w.bytes()));
}

// A class "Box" with a primitive, a string, a reference written later, an inline nested class and a
// second Box that reuses the first one's metadata.
W BoxStream() {
    // Four objects come out of this: box 1, string 3, tag -5 and box 4. Other tests rely on that
    // count and on the exact layout, so a change here reaches them too.
    W w;
    w.Header(1).Library(2, "Game, Version=1.0.0.0");
    w.ClassRecord(1, "Box",
                  {W::Primitive("count", kInt32), W::String("label"), W::Class("next", "Box", 2),
                   W::Class("tag", "Tag", 2)},
                  2);
    // Values follow in the order the members were declared: count 7 as four bare bytes, label as a
    // string record, next as a reference to an object not yet written. The Tag record after them
    // is the fourth value, tag.
    w.I32(7).StringRecord(3, "first").Ref(4);
    w.ClassRecord(-5, "Tag", {W::Primitive("value__", kInt32)}, 2).I32(2);
    // Only the new id 4 and the id 1 of the class whose layout is reused are written, so the
    // reader must still know the members of object 1 to see that count is a bare integer here.
    w.ClassWithId(4, 1).I32(-1).Ref(3).Null().Null();  // the same string object, referred to by id
    w.End();
    return w;
}

TEST(NrbfReader, ReadsClassesStringsReferencesAndReusedMetadata) {
    NrbfGraph g = Read(BoxStream());
    const NrbfObject* box = g.Root();
    // ASSERT rather than EXPECT, because the lines below dereference the pointer.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->ClassName(), "Box");
    EXPECT_EQ(box->classInfo->library, "Game, Version=1.0.0.0");
    EXPECT_EQ(box->Member("count")->AsInt64(), 7);
    EXPECT_EQ(g.Resolve(*box->Member("label"))->text, "first");
    const NrbfObject* tag = g.Resolve(*box->Member("tag"));
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->id, -5);
    EXPECT_EQ(tag->Member("value__")->AsInt64(), 2);

    const NrbfObject* next = g.Resolve(*box->Member("next"));  // written after it was referred to
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->ClassName(), "Box");
    EXPECT_EQ(next->Member("count")->AsInt64(), -1);
    // Checks the stored reference itself, without resolving it: both boxes must point at string 3.
    EXPECT_EQ(next->Member("label")->id, 3);
    EXPECT_TRUE(next->Member("next")->IsNull());
    EXPECT_EQ(next->classInfo, box->classInfo);  // one copy of the names for every reuse
}

TEST(NrbfReader, FindsAutoPropertyMembersByTheirPlainName) {
    W w;
    // An untyped record carries no member types, so each value has to be a record that names its
    // own type, hence TypedInt32 below instead of I32.
    w.Header(1).UntypedClassRecord(1, "Point", {"<X>k__BackingField", "Y", "<Xtra>k__BackingField"}, -1);
    w.TypedInt32(3).TypedInt32(4).TypedInt32(5).End();
    NrbfGraph g = Read(w);
    EXPECT_EQ(g.Root()->Member("X")->AsInt64(), 3);  // not the member "<Xtra>k__BackingField"
    EXPECT_EQ(g.Root()->Member("Y")->AsInt64(), 4);
    // A name that matches no member gives a null pointer, not an exception.
    EXPECT_EQ(g.Root()->Member("Z"), nullptr);
}

TEST(NrbfReader, ReadsEveryPrimitiveType) {
    W w;
    w.Header(1).ClassRecord(
        1, "P",
        {W::Primitive("b", kBoolean), W::Primitive("c", kChar), W::Primitive("m", kDecimal),
         W::Primitive("d", kDouble), W::Primitive("s", kInt16), W::Primitive("l", kInt64),
         W::Primitive("sb", kSByte), W::Primitive("ul", kUInt64)},
        -1);
    // The values for b, c, m and d. The char takes three bytes as UTF-8, the decimal is
    // length-prefixed text, and the double is 0x3FF8000000000000 with its low byte first, which is
    // 1.5.
    w.U8(1).Bytes({0xE2, 0x82, 0xAC}).Lps("-12.50").Bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F});
    // The values for s, l, sb and ul: FE FF is -2 as a 16-bit integer, 0x80 is -128 as a signed
    // byte, and eight FF bytes are the largest unsigned 64-bit value.
    w.Bytes({0xFE, 0xFF}).I64(-5000000000).U8(0x80).I64(-1).End();
    NrbfGraph g = Read(w);
    const NrbfObject& p = *g.Root();
    EXPECT_EQ(p.Member("b")->AsInt64(), 1);
    EXPECT_EQ(g.Text(*p.Member("c")), "\xE2\x82\xAC");
    EXPECT_EQ(g.Text(*p.Member("m")), "-12.50");
    EXPECT_DOUBLE_EQ(p.Member("d")->d, 1.5);
    EXPECT_EQ(p.Member("s")->AsInt64(), -2);
    EXPECT_EQ(p.Member("l")->AsInt64(), -5000000000);
    EXPECT_EQ(p.Member("sb")->AsInt64(), -128);
    EXPECT_EQ(p.Member("ul")->AsInt64(), std::nullopt);  // does not fit
    EXPECT_EQ(p.Member("ul")->u, UINT64_MAX);
}

TEST(NrbfReader, ArraysWithRunsOfNulls) {
    W w;
    w.Header(1).ObjectArray(1, 8);
    // Six records fill eight slots: the string takes slot 0, three nulls 1 to 3, the reference 4,
    // two nulls 5 and 6, and the integer 7. A run that advanced by one slot only would shift
    // everything after it.
    w.StringRecord(2, "a").Nulls256(3).Ref(2).Nulls(2).TypedInt32(9);
    // Elements of a primitive array are packed without record bytes, two bytes each here: 1, 2 and
    // -1.
    w.PrimitiveArray(3, 3, kInt16).Bytes({1, 0, 2, 0, 0xFF, 0xFF});
    w.End();
    NrbfGraph g = Read(w);
    const NrbfObject& a = *g.Root();
    ASSERT_EQ(a.values.size(), 8u);
    EXPECT_EQ(a.values[0].id, 2);
    for (int k : {1, 2, 3, 5, 6}) EXPECT_TRUE(a.values[static_cast<size_t>(k)].IsNull()) << k;
    EXPECT_EQ(a.values[4].id, 2);
    EXPECT_EQ(a.values[7].AsInt64(), 9);
    const NrbfObject& shorts = *g.Find(3);
    ASSERT_EQ(shorts.values.size(), 3u);
    EXPECT_EQ(shorts.values[2].AsInt64(), -1);
}

TEST(NrbfReader, StopsAtMessageEnd) {
    W w = BoxStream();
    w.Bytes({0xDE, 0xAD, 0xBE, 0xEF, 0x05});  // stale bytes of an older, longer file
    // The same four objects as without the extra bytes, so nothing after the end record was
    // parsed.
    EXPECT_EQ(Read(w).objects.size(), 4u);
}

TEST(NrbfReader, EveryTruncationIsAnError) {
    const W stream = BoxStream();
    const auto& full = stream.bytes();
    // n is the number of bytes kept, from an empty stream up to one byte short. The longest cut
    // loses just the end record, so a stream that has all its objects but no end must fail as
    // well.
    for (size_t n = 0; n < full.size(); ++n) {
        std::vector<std::uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(NrbfReader::Read(std::span(cut)), NrbfError) << "cut at " << n;
    }
}

struct BrokenStream {
    // Also becomes the test's name, so it must stay unique once punctuation and spaces are
    // replaced.
    const char* what;
    const char* because;  // a piece of the error message
    std::function<void(W&)> build;
};

class NrbfReaderRejects : public ::testing::TestWithParam<BrokenStream> {};

TEST_P(NrbfReaderRejects, TheStream) {
    W w;
    GetParam().build(w);
    // Caught by hand instead of with EXPECT_THROW so that the message can be checked: a stream
    // rejected for a different reason than the intended one still fails the test.
    try {
        Read(w);
        ADD_FAILURE() << "read without error";
    } catch (const NrbfError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().because), std::string::npos) << e.what();
    }
}

const BrokenStream kBroken[] = {
    {"no header", "no header record", [](W& w) { w.StringRecord(1, "x").End(); }},
    {"another format version", "format version",
     [](W& w) { w.U8(0).I32(1).I32(-1).I32(2).I32(0).StringRecord(1, "x").End(); }},
    {"unknown record", "record 0x30", [](W& w) { w.Header(1).U8(0x30).End(); }},
    {"remoting record", "remoting", [](W& w) { w.Header(1).U8(21).End(); }},
    {"a reference at the top level", "record 0x09", [](W& w) { w.Header(1).Ref(1).End(); }},
    {"the root never written", "root object 1", [](W& w) { w.Header(1).StringRecord(2, "x").End(); }},
    {"a reference to nothing", "object 99", [](W& w) { w.Header(1).ObjectArray(1, 1).Ref(99).End(); }},
    {"an id defined twice", "defined twice",
     [](W& w) { w.Header(1).StringRecord(1, "x").StringRecord(1, "y").End(); }},
    {"metadata that was never written", "unknown class 5", [](W& w) { w.Header(1).ClassWithId(1, 5).End(); }},
    {"an unknown library", "unknown library 7", [](W& w) { w.Header(1).ClassRecord(1, "C", {}, 7).End(); }},
    {"a null run past the array", "past the end",
     [](W& w) { w.Header(1).ObjectArray(1, 2).Nulls256(3).End(); }},
    {"a null run as a member", "outside an array",
     [](W& w) { w.Header(1).UntypedClassRecord(1, "C", {"a"}, -1).Nulls256(1).End(); }},
    {"an empty null run", "empty run", [](W& w) { w.Header(1).ObjectArray(1, 2).Nulls(0).Nulls(2).End(); }},
    {"a string longer than the stream", "string longer",
     [](W& w) {
         // The length bytes decode to 127 + (127 << 7) + (127 << 14) + (7 << 21) = 16777215, while
         // a single byte of text follows.
         w.Header(1).U8(6).I32(1).Bytes({0xFF, 0xFF, 0xFF, 0x07}).U8('a');
     }},
    {"a length of more than five bytes", "length out of range",
     [](W& w) {
         // The first four bytes add nothing but say that more follows. The fifth adds 0x10 << 28,
         // which is 2^32 and no longer fits in 32 bits.
         w.Header(1).U8(6).I32(1).Bytes({0x80, 0x80, 0x80, 0x80, 0x10});
     }},
    {"a negative array length", "negative array length", [](W& w) { w.Header(1).ObjectArray(1, -1).End(); }},
    {"two billion nulls", "more values",
     [](W& w) { w.Header(1).ObjectArray(1, 0x7FFFFFFF).Nulls(0x7FFFFFFF).End(); }},
    {"a billion inline ints", "more values",
     [](W& w) { w.Header(1).PrimitiveArray(1, 1000000000, kInt32).I32(1).End(); }},
    {"a huge rectangular array", "more elements",
     [](W& w) { w.Header(1).U8(7).I32(1).U8(2).I32(3).I32(5000).I32(5000).I32(5000).U8(2).Nulls(1).End(); }},
    {"a member count beyond the stream", "more members",
     [](W& w) { w.Header(1).U8(4).I32(1).Lps("C").I32(100000).End(); }},
    {"a null primitive type", "primitive type 0x11",
     [](W& w) { w.Header(1).ClassRecord(1, "C", {W::Primitive("n", 17)}, -1).End(); }},
    {"a char that is not UTF-8", "not UTF-8",
     [](W& w) { w.Header(1).ClassRecord(1, "C", {W::Primitive("c", kChar)}, -1).U8(0xFF).End(); }},
    {"an unknown member type", "member type 0x09",
     [](W& w) {
         // The Member is built directly because the writer's helpers produce only the binary types
         // 0, 1, 3 and 4.
         w.Header(1).ClassRecord(1, "C", {{"m", 9}}, -1).End();
     }},
    {"nesting without end", "nested too deeply",
     [](W& w) {
         w.Header(1);
         // Each Node's single member value is the next Node record, so the objects nest 5000 deep.
         // The loop closes with one null for the innermost child and no end record, as the depth
         // has to be refused before that point.
         for (int k = 1; k <= 5000; ++k) w.UntypedClassRecord(k, "Node", {"child"}, -1);
         w.Null();
     }},
};

INSTANTIATE_TEST_SUITE_P(Broken, NrbfReaderRejects, ::testing::ValuesIn(kBroken), [](const auto& info) {
    std::string name;
    // GoogleTest accepts only letters, digits and underscores in these names, so "no header"
    // becomes "no_header". The cast matters because isalnum is undefined for negative char values.
    for (const char* c = info.param.what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

TEST(NrbfReader, ObjectLimitIsAnError) {
    W w;
    w.Header(1).ObjectArray(1, 50);
    // Fifty strings plus the array make 51 objects against a limit of 20. Ids start at 100 to stay
    // clear of the array's id 1.
    for (int k = 0; k < 50; ++k) w.StringRecord(100 + k, "s");
    w.End();
    NrbfReader::Limits limits;
    limits.maxObjects = 20;
    EXPECT_THROW(NrbfReader::Read(std::span(w.bytes()), limits), NrbfError);
    // The same bytes pass under the default limits, which shows that the limit caused the error
    // and not the stream.
    EXPECT_NO_THROW(NrbfReader::Read(std::span(w.bytes())));
}

}  // namespace
