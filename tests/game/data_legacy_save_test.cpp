// The old binary save: the stream reader on files written by the .NET serializer itself, and the
// conversion of progress graphs laid out as that serializer lays them out.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data_legacy_stream.h"
#include "engine/serial/nrbf_reader.h"
#include "game/data/legacy_progress_converter.h"

using engine::NrbfGraph;
using engine::NrbfObject;
using engine::NrbfReader;

namespace {

// A file that can't be opened gives an empty string here, not an error, so a caller that needs the
// data has to check for emptiness itself.
std::string RealFile(const std::string& name) {
    std::ifstream in(std::string(VR_SHARED_TESTDATA) + "/legacy-save/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs both stages, so the exception tells which one refused the input: the reader reports a
// broken stream as NrbfError, the converter a well-formed graph of the wrong shape as
// LegacySaveError.
Progress Convert(const std::string& bytes) {
    return LegacyProgressConverter::Convert(NrbfReader::Read(bytes));
}

TEST(LegacySaveRealFiles, EveryFileIsReadToItsEndAndIsNoProgress) {
    for (const char* name :
         {"netfx-game-data.bin", "netfx-primitives-trailing.bin", "netfx-string-array.bin",
          "dotnet-dict-string-string.bin", "dotnet-dict-int-string.bin", "dotnet-tree-enum.bin"}) {
        SCOPED_TRACE(name);
        const std::string bytes = RealFile(name);
        // Without this check a missing test file would reach the reader as empty input and look
        // like a reader fault.
        ASSERT_FALSE(bytes.empty());
        NrbfGraph graph;
        ASSERT_NO_THROW(graph = NrbfReader::Read(bytes));
        // Caught by hand because the message matters as well as the type: the graph has to be
        // refused for not being a progress record, not for some detail further in.
        try {
            LegacyProgressConverter::Convert(graph);
            ADD_FAILURE() << "converted";
        } catch (const LegacySaveError& e) {
            EXPECT_NE(std::string(e.what()).find("not a progress record"), std::string::npos) << e.what();
        }
    }
}

TEST(LegacySaveRealFiles, ListWithSpareCapacityAndSharedObjects) {
    NrbfGraph g = NrbfReader::Read(RealFile("netfx-game-data.bin"));
    const NrbfObject* list = g.Resolve(*g.Root()->Member("entities"));
    ASSERT_NE(list, nullptr);
    // _size counts the live entries while the array has the length of the list's capacity: 2
    // entries in 4 slots, so slots 2 and 3 are null. Code that walks _items must stop at _size.
    EXPECT_EQ(list->Member("_size")->AsInt64(), 2);
    const NrbfObject* items = g.Resolve(*list->Member("_items"));
    ASSERT_EQ(items->values.size(), 4u);
    EXPECT_TRUE(items->values[2].IsNull());
    EXPECT_TRUE(items->values[3].IsNull());
    const NrbfObject* map = g.Resolve(*g.Root()->Member("map"));
    const NrbfObject* tiles = g.Resolve(*map->Member("tiles"));
    // A two-dimensional array keeps its dimensions in lengths and its elements in one flat values
    // vector, so 10 by 10 gives 100 values. Each is resolved through the graph before its class is
    // checked.
    EXPECT_EQ(tiles->lengths, (std::vector<std::int32_t>{10, 10}));
    ASSERT_EQ(tiles->values.size(), 100u);
    for (const auto& tile : tiles->values) ASSERT_EQ(g.Resolve(tile)->ClassName(), "TestData.Tile");
}

TEST(LegacySaveRealFiles, StringArrayWithNullsAndRepeats) {
    NrbfGraph g = NrbfReader::Read(RealFile("netfx-string-array.bin"));
    std::vector<std::string> seen;
    // Nulls get a marker text so that they stay distinct from the empty strings in the same array.
    // The null test must come first, because Resolve's result is dereferenced at once.
    for (const auto& v : g.Root()->values) seen.push_back(v.IsNull() ? "<null>" : g.Resolve(v)->text);
    EXPECT_EQ(seen, (std::vector<std::string>{"Hello World", "This is a test string", "<null>", "", "<null>",
                                              "<null>", "<null>", "Hello World", ""}));
}

TEST(LegacySaveRealFiles, DictionariesAndEnumsAsTheRuntimeWritesThem) {
    NrbfGraph strings = NrbfReader::Read(RealFile("dotnet-dict-string-string.bin"));
    const NrbfObject* pairs = strings.Resolve(*strings.Root()->Member("KeyValuePairs"));
    ASSERT_EQ(pairs->values.size(), 2u);
    const NrbfObject* second = strings.Resolve(pairs->values[1]);
    EXPECT_EQ(strings.Resolve(*second->Member("key"))->text, "b");
    EXPECT_EQ(strings.Resolve(*second->Member("value"))->text, "2");

    NrbfGraph ints = NrbfReader::Read(RealFile("dotnet-dict-int-string.bin"));
    const NrbfObject* first = ints.Resolve(ints.Resolve(*ints.Root()->Member("KeyValuePairs"))->values[0]);
    EXPECT_EQ(first->Member("key")->AsInt64(), 1);

    NrbfGraph tree = NrbfReader::Read(RealFile("dotnet-tree-enum.bin"));
    const NrbfObject* right = tree.Resolve(*tree.Root()->Member("Right"));
    ASSERT_NE(right, nullptr);
    // The enum is not a bare number: Value resolves to an object of its own, whose value__ member
    // holds the 4.
    EXPECT_EQ(tree.Resolve(*right->Member("Value"))->Member("value__")->AsInt64(), 4);
}

TEST(LegacySaveRealFiles, PrimitivesEndAtMessageEndBeforeStaleBytes) {
    NrbfGraph g = NrbfReader::Read(RealFile("netfx-primitives-trailing.bin"));
    // One object means that nothing after the end record was taken in as data. The negative int_v
    // also checks that 32-bit values keep their sign when widened to 64 bits.
    EXPECT_EQ(g.objects.size(), 1u);
    EXPECT_EQ(g.Text(*g.Root()->Member("decimal_v")), "4310865659943.575646355933126");
    EXPECT_EQ(g.Root()->Member("int_v")->AsInt64(), -2019964829);
}

// ---------------------------------------------------------------------------------- progress graphs

Progress Campaign() {
    // Builds the record the conversion tests share. Its list sizes exercise the padding: with
    // capacity 4, three engines leave one null, two turbo parts leave two and a single battery
    // leaves three. The part lists not set here stay empty and get no padding at all.
    Progress p;
    CurrencyBalance credit("Credit");
    credit.Balance = 4500;
    p.CurrencyBalances = {credit, CurrencyBalance("Gem")};
    for (const char* id : {"scout", "hauler", "crawler"}) {
        RoverConfig r;
        r.Id = id;
        r.EngineConfigs = {{"motor_1", UpgradeState::Opened},
                           {"motor_2", UpgradeState::Installed},
                           {"motor_3", UpgradeState::Closed}};
        r.TurboConfigs = {{"turbo_none", UpgradeState::Opened}, {"turbo_1", UpgradeState::Closed}};
        r.BatteryConfigs = {{"battery_1", UpgradeState::Opened}};
        p.CarConfigs.push_back(r);
    }
    // The hauler's motors need a second doubling, from 4 to 8, which leaves three null slots
    // behind the five entries.
    p.CarConfigs[1].EngineConfigs.push_back({"motor_4", UpgradeState::Closed});  // five entries: capacity 8
    p.CarConfigs[1].EngineConfigs.push_back({"motor_5", UpgradeState::Closed});
    p.CurrentLevel = "level_5";
    // "level_5" again as a key and as a value: written once, referred to by id.
    p.IntPrefs = {{"Gameover", 0}, {"AppStatCompletedGameplaySessionslevel_5", 3}, {"level_5", -1}};
    // "hauler" is also a rover's Id. The queue reaches these pairs before the rover objects, so
    // the text is written here and the rover refers back to it. "Unset" checks that a key with a
    // null value survives and is not dropped as if absent.
    p.StringPrefs = {
        {"GameplayContextCarId", "hauler"}, {"GameplayContextLevelId", "level_5"}, {"Unset", std::nullopt}};
    return p;
}

TEST(LegacySaveConversion, ProgressGraphsComeBackAsTheyWere) {
    Progress empty;
    Progress onlyStrings;
    onlyStrings.StringPrefs["NewOpenedLevel"] = "level_2";  // one dictionary empty, the other not
    struct Case {
        const char* what;
        Progress record;
        LegacySaveStream::Options options;
    };
    const Case cases[] = {
        {"a campaign", Campaign(), {}},
        {"a campaign with auto-property names", Campaign(), {.backingFields = true}},
        {"lists without spare capacity", Campaign(), {.padLists = false}},
        {"a new record", empty, {}},
        {"one empty dictionary", onlyStrings, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Progress back;
        // The whole record is compared, so a part list read into the wrong member would fail as
        // surely as a lost one.
        ASSERT_NO_THROW(back = Convert(LegacySaveStream::Write(c.record, c.options)));
        EXPECT_EQ(back, c.record);
    }
}

TEST(LegacySaveConversion, MembersTheRecordLacksAreIgnoredAndAbsentOnesDefault) {
    using W = NrbfStreamWriter;
    W w;
    w.Header(1).Library(2, LegacySaveStream::kAssembly);
    // Values follow in the order the members are declared: the string with id 3, then 77 for
    // Coins, then a reference to string 3 for Extra. The converter has to find CurrentLevel by
    // name and pass over the other two.
    w.ClassRecord(1, "Progress",
                  {W::String("CurrentLevel"), W::Primitive("Coins", W::kInt32), W::String("Extra")}, 2);
    w.StringRecord(3, "level_2").I32(77).Ref(3).End();
    Progress p = Convert(w.str());
    EXPECT_EQ(p.CurrentLevel, "level_2");
    EXPECT_TRUE(p.CurrencyBalances.empty());
    EXPECT_TRUE(p.CarConfigs.empty());
    EXPECT_TRUE(p.IntPrefs.empty());
}

TEST(LegacySaveConversion, ShapesThatAreNoProgressAreErrors) {
    using W = NrbfStreamWriter;
    const std::string list = LegacySaveStream::ListOf("CurrencyBalance");
    // Wraps one list record in an otherwise valid save. The root's single member refers to object
    // 3, so the callback must write a record with id 3, followed by whatever that record refers to
    // in turn.
    auto progressWithBalances = [&](const std::function<void(W&)>& listRecord) {
        W w;
        w.Header(1).Library(2, LegacySaveStream::kAssembly);
        w.ClassRecord(1, "Progress", {W::SystemClass("CurrencyBalances", list)}, 2).Ref(3);
        listRecord(w);
        return w.End().str();
    };
    const std::string cases[] = {
        // _size beyond the item array
        progressWithBalances([&](W& w) {
            // The list claims 5 entries but its array has 2 slots, so trusting _size would read
            // past the end of the items.
            w.ClassRecord(3, list,
                          {W::Class("_items", "CurrencyBalance[]", 2), W::Primitive("_size", W::kInt32)}, -1);
            w.Ref(4).I32(5).ClassArray(4, 2, "CurrencyBalance", 2).Nulls256(2);
        }),
        // a string where the list should be
        progressWithBalances([](W& w) { w.StringRecord(3, "list"); }),
        // a balance that is no number
        progressWithBalances([&](W& w) {
            w.ClassRecord(3, list,
                          {W::Class("_items", "CurrencyBalance[]", 2), W::Primitive("_size", W::kInt32)}, -1);
            w.Ref(4).I32(1).ClassArray(4, 1, "CurrencyBalance", 2).Ref(5);
            // The null fills Id and the string "12" fills Balance. Digits in a string don't count
            // as a number: the converter has to reject the type, not parse the text.
            w.ClassRecord(5, "CurrencyBalance", {W::String("Id"), W::String("Balance")}, 2)
                .Null()
                .StringRecord(6, "12");
        }),
    };
    for (const std::string& bytes : cases) EXPECT_THROW(Convert(bytes), LegacySaveError);

    W other;
    // This graph is well formed and has no members at all, so its class name, Settings, is what
    // tells it from an empty progress record.
    other.Header(1).Library(2, LegacySaveStream::kAssembly).ClassRecord(1, "Settings", {}, 2).End();
    EXPECT_THROW(Convert(other.str()), LegacySaveError);
}

TEST(LegacySaveConversion, EveryTruncatedSaveFailsCleanly) {
    const std::string full = LegacySaveStream::Write(Campaign());
    // Takes each proper prefix, from the empty string up to the one that lacks just the last byte.
    // NrbfError is expected even there, so a stream without its complete end is refused by the
    // reader and no half-read record reaches the converter.
    for (size_t n = 0; n < full.size(); ++n) {
        EXPECT_THROW(Convert(full.substr(0, n)), engine::NrbfError) << "cut at " << n;
    }
}

}  // namespace
