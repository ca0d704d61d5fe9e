// The save file's JSON text: its exact form, reading with exact and case-insensitive names, defaults
// for absent members, the "no record" documents and the read errors.
#include <gtest/gtest.h>

#include "game/data/progress_json.h"

namespace {

// The record the round trip uses. It fills each kind of member with values that are easy to lose:
// a negative balance, a null string, quotes and a non-ASCII letter. The lists left empty must come
// back empty.
Progress FullRecord() {
    Progress p;
    CurrencyBalance credit("Credit");
    // Below the 32-bit minimum of -2147483648, so a balance narrowed to 32 bits on the way would
    // not compare equal afterwards.
    credit.Balance = -9000000000;
    p.CurrencyBalances.push_back(credit);
    p.CurrencyBalances.emplace_back("Gem");
    RoverConfig scout;
    scout.Id = "scout";
    scout.EngineConfigs = {{"motor_1", UpgradeState::Opened}, {"motor_2", UpgradeState::Installed}};
    scout.BatteryConfigs = {{"battery_1", UpgradeState::Closed}};
    p.CarConfigs.push_back(scout);
    RoverConfig hauler;
    hauler.Id = "hauler";
    hauler.TurboConfigs = {{"turbo_none", UpgradeState::Opened}};
    p.CarConfigs.push_back(hauler);
    p.CurrentLevel = "level_3";
    p.IntPrefs = {{"Gameover", 1}, {"AppStatCompletedGameplaySessionslevel_1", -7}};
    // "Nothing" is a key that exists without a value. It has to return as a key holding null,
    // which is different from the key being absent.
    p.StringPrefs = {{"GameplayContextCarId", "scout"}, {"Nothing", std::nullopt}, {"Name", "Zoë \"Z\""}};
    return p;
}

TEST(SaveJson, NewRecordIsWrittenExactly) {
    // The comparison is on the whole text, so it fixes the member order, the lack of spaces, and
    // that an unset level is written as null instead of being left out.
    EXPECT_EQ(
        ProgressJson::Write(Progress{}),
        R"({"CurrencyBalances":[],"CarConfigs":[],"CurrentLevel":null,"IntPrefs":{},"StringPrefs":{}})");
}

TEST(SaveJson, MembersInFieldOrderCompactWithNumbersForStates) {
    Progress p;
    p.CurrencyBalances.emplace_back("Credit");
    p.CurrencyBalances[0].Balance = 120;
    RoverConfig r;
    r.Id = "scout";
    r.TurboConfigs = {{"turbo_1", UpgradeState::Opened}};
    p.CarConfigs.push_back(r);
    p.CurrentLevel = "level_2";
    p.StringPrefs["k"] = std::nullopt;
    // Adjacent raw literals join into one string, so the expected text has no line breaks. Empty
    // ladders still appear as [], and Opened is written as the number 1, which ties the enum's
    // values to the file format.
    EXPECT_EQ(
        ProgressJson::Write(p),
        R"({"CurrencyBalances":[{"Id":"Credit","Balance":120}],"CarConfigs":[{"Id":"scout","EngineConfigs":[],)"
        R"("TransmissionConfigs":[],"SuspensionConfigs":[],"WheelsConfigs":[],"GunsConfigs":[],"MaleConfigs":[],)"
        R"("TurboConfigs":[{"Id":"turbo_1","State":1}],"StabilizerConfigs":[],"BatteryConfigs":[]}],)"
        R"("CurrentLevel":"level_2","IntPrefs":{},"StringPrefs":{"k":null}})");
}

TEST(SaveJson, RoundTripKeepsEverything) {
    const Progress p = FullRecord();
    const std::string text = ProgressJson::Write(p);
    EXPECT_NE(text.find("Zoë"), std::string::npos) << "UTF-8 is written as it is";
    // With a start position of 0, rfind can match only at the very beginning, so a result of 0
    // would mean that the text starts with the mark.
    EXPECT_NE(text.rfind("\xEF\xBB\xBF", 0), 0u) << "no byte-order mark";
    auto back = ProgressJson::Read(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, p);
}

TEST(SaveJson, NamesMatchExactlyFirstThenInAnyCase) {
    // The exact spelling stands last on purpose: it wins over two earlier variants, so position
    // does not decide while an exact match exists. Names inside nested records are matched in any
    // case too, and an unknown member is skipped with all its contents.
    auto p = ProgressJson::Read(R"({"currentlevel":"lower","CURRENTLEVEL":"upper","CurrentLevel":"exact",
        "carconfigs":[{"ID":"scout","engineconfigs":[{"id":"m","state":2}]}],
        "intprefs":{"A":1},"Unknown":{"deep":[1,2,{"x":null}]}})");
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->CurrentLevel, "exact");
    ASSERT_EQ(p->CarConfigs.size(), 1u);
    EXPECT_EQ(p->CarConfigs[0].Id, "scout");
    EXPECT_EQ(p->CarConfigs[0].EngineConfigs, (std::vector<UpgradeConfig>{{"m", UpgradeState::Installed}}));
    EXPECT_EQ(p->IntPrefs.at("A"), 1);

    auto first = ProgressJson::Read(R"({"currentLevel":"first","CURRENTLEVEL":"second"})");
    EXPECT_EQ(first->CurrentLevel, "first");  // of several in other cases, the first one written
}

TEST(SaveJson, AbsentMembersKeepANewRecordsValues) {
    // A balance without "Balance" equals a freshly made one, and an upgrade without "State" is
    // Closed.
    auto p = ProgressJson::Read(R"({"CurrencyBalances":[{"Id":"Credit"}],"CarConfigs":[{"Id":"scout",
        "GunsConfigs":[{"Id":"gun_1"}]}]})");
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->CurrencyBalances, (std::vector<CurrencyBalance>{CurrencyBalance("Credit")}));
    const RoverConfig& r = p->CarConfigs.at(0);
    EXPECT_EQ(r.GunsConfigs, (std::vector<UpgradeConfig>{{"gun_1", UpgradeState::Closed}}));
    EXPECT_TRUE(r.EngineConfigs.empty());
    EXPECT_TRUE(r.BatteryConfigs.empty());
    EXPECT_FALSE(p->CurrentLevel.has_value());
    EXPECT_TRUE(p->IntPrefs.empty());
    EXPECT_TRUE(p->StringPrefs.empty());

    // Null stands for an empty list or map here, and a null element is dropped: two entries in
    // CarConfigs give one rover, equal to a default one.
    auto nulls = ProgressJson::Read(R"({"CurrencyBalances":null,"CarConfigs":[null,{"EngineConfigs":null}],
        "CurrentLevel":null,"IntPrefs":null,"StringPrefs":null})");
    ASSERT_TRUE(nulls.has_value());
    ASSERT_EQ(nulls->CarConfigs.size(), 1u);
    EXPECT_EQ(nulls->CarConfigs[0], RoverConfig{});
}

TEST(SaveJson, NullEmptyAndWhitespaceAreNoRecord) {
    // No record is an empty optional, not an exception; ProgressJsonError is kept for documents
    // that are malformed or of the wrong shape.
    for (const char* text : {"null", "", "  \r\n\t ", " null \n"}) {
        EXPECT_FALSE(ProgressJson::Read(text).has_value()) << '"' << text << '"';
    }
    // An empty object does count as a record, one with default values.
    EXPECT_TRUE(ProgressJson::Read("{}").has_value());
    EXPECT_TRUE(ProgressJson::Read("\xEF\xBB\xBF{}").has_value()) << "a byte-order mark is tolerated";
}

class SaveJsonRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(SaveJsonRejects, TheDocument) {
    EXPECT_THROW(ProgressJson::Read(GetParam()), ProgressJsonError);
}

// Numbers are tried one past their range: 9223372036854775808 is INT64_MAX + 1 and 2147483648 is
// INT32_MAX + 1. Null is refused for a number although lists accept it. The "\xC3" document is a
// plain literal because a raw one would not turn the escape into a byte; that byte begins a
// two-byte UTF-8 character that has no second half. 1e999 exceeds a double and fails even under an
// unknown name.
INSTANTIATE_TEST_SUITE_P(
    NotAProgressObject, SaveJsonRejects,
    ::testing::Values("{\"CurrencyBalances\":[", "[]", "42", "\"text\"", "true", "{} {}", "{\"a\":1,}", "nul",
                      R"({"CurrencyBalances":{}})", R"({"CurrencyBalances":[1]})",
                      R"({"CurrencyBalances":[{"Balance":"12"}]})",
                      R"({"CurrencyBalances":[{"Balance":1.5}]})",
                      R"({"CurrencyBalances":[{"Balance":null}]})",
                      R"({"CurrencyBalances":[{"Balance":9223372036854775808}]})",
                      R"({"CurrencyBalances":[{"Id":5}]})", R"({"CarConfigs":[{"TurboConfigs":{}}]})",
                      R"({"CarConfigs":[{"TurboConfigs":[{"State":"Opened"}]}]})",
                      R"({"CarConfigs":[{"TurboConfigs":[{"State":2147483648}]}]})", R"({"CurrentLevel":3})",
                      R"({"IntPrefs":[]})", R"({"IntPrefs":{"a":2147483648}})", R"({"IntPrefs":{"a":null}})",
                      R"({"StringPrefs":{"a":1}})", "{\"CurrentLevel\":\"\xC3\"}", R"({"Unknown":1e999})"));

TEST(SaveJson, ExtremeValuesSurvive) {
    // The lowest 64-bit value is accepted although its digits without the sign are one too large
    // for the type.
    auto p = ProgressJson::Read(R"({"CurrencyBalances":[{"Id":"C","Balance":-9223372036854775808}],
        "IntPrefs":{"lo":-2147483648,"hi":2147483647}})");
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->CurrencyBalances[0].Balance, INT64_MIN);
    EXPECT_EQ(p->IntPrefs.at("lo"), INT32_MIN);
    EXPECT_EQ(*ProgressJson::Read(ProgressJson::Write(*p)), *p);
}

}  // namespace
