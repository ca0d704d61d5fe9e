/*
 * Turns a Progress record into JSON text and back. Writing builds an ordered document through
 * small helpers and dumps it on a single line. Reading first holds the raw text against the JSON
 * limits, then parses it and copies it member by member into a fresh record. The reading helpers
 * pass a path along with each value, so an error names the exact spot, such as
 * CarConfigs[2].EngineConfigs[0].State. Member names are spelled out once for writing and once for
 * reading, and the two sides must agree for a save to survive the round trip.
 */
#include "game/data/progress_json.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/json_limits.h"

namespace {

using Json = nlohmann::ordered_json;

// A save holds a few kilobytes nested five deep; the limits leave room for records yet to come.
constexpr engine::JsonLimits kSaveJsonLimits{4u << 20, 64};

// ------------------------------------------------------------------------------------------- writing

Json UpgradeList(const std::vector<UpgradeConfig>& list) {
    // Starts as an array because a default Json is null: a list without steps is written as [].
    Json out = Json::array();
    for (const UpgradeConfig& c : list) {
        Json u = Json::object();
        u["Id"] = c.Id;
        // Written as the plain number that ReadUpgradeList casts back, so renumbering the
        // enumerators would change the meaning of existing saves.
        u["State"] = static_cast<std::int32_t>(c.State);
        out.push_back(std::move(u));
    }
    return out;
}

// The ordered Json keeps members as they were assigned, so the order of these lines is the order
// in the file. A new list needs a line here and one in ReadRover under the same name; without the
// second it would be written and then lost at the next load.
Json RoverObject(const RoverConfig& r) {
    Json out = Json::object();
    out["Id"] = r.Id;
    out["EngineConfigs"] = UpgradeList(r.EngineConfigs);
    out["TransmissionConfigs"] = UpgradeList(r.TransmissionConfigs);
    out["SuspensionConfigs"] = UpgradeList(r.SuspensionConfigs);
    out["WheelsConfigs"] = UpgradeList(r.WheelsConfigs);
    out["GunsConfigs"] = UpgradeList(r.GunsConfigs);
    out["MaleConfigs"] = UpgradeList(r.MaleConfigs);
    out["TurboConfigs"] = UpgradeList(r.TurboConfigs);
    out["StabilizerConfigs"] = UpgradeList(r.StabilizerConfigs);
    out["BatteryConfigs"] = UpgradeList(r.BatteryConfigs);
    return out;
}

// ------------------------------------------------------------------------------------------- reading

[[noreturn]] void Fail(const std::string& path, const std::string& problem) {
    throw ProgressJsonError("save file: " + path + " " + problem);
}

// Folds only A to Z, so the result does not depend on the locale. The sizes are compared first
// because std::equal reads as many characters from b as a has.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

// The member spelled exactly so, else the first spelled so in any case; null when there is none.
const Json* Member(const Json& object, const char* name) {
    // The exact pass comes first so that, asked for "Id", an object holding both "id" and "Id"
    // gives the latter even if it stands second. The pointer returned leads into the object and is
    // good only while that lives unchanged.
    if (auto it = object.find(name); it != object.end()) return &*it;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (SameIgnoringCase(it.key(), name)) return &*it;
    }
    return nullptr;
}

// Null reads as empty text, so callers that must tell the two apart (CurrentLevel, StringPrefs)
// test for null before calling.
std::string ReadString(const Json& j, const std::string& path) {
    if (j.is_null()) return {};
    if (!j.is_string()) Fail(path, "is not a string");
    return j.get<std::string>();
}

// The parser stores whole numbers without a minus sign as unsigned, so these are compared with
// high before the cast; otherwise 9223372036854775808 would turn negative and pass under the full
// 64-bit range. high itself must not be negative, since it is converted to unsigned. With the
// 32-bit limits 3000000000 fails the first test and -3000000000 the last. 1.0 and null both fail
// as not whole numbers.
std::int64_t ReadInteger(const Json& j, const std::string& path, std::int64_t low, std::int64_t high) {
    std::int64_t v = 0;
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(high)) Fail(path, "is out of range");
        v = static_cast<std::int64_t>(j.get<std::uint64_t>());
    } else if (j.is_number_integer()) {
        v = j.get<std::int64_t>();
    } else {
        Fail(path, "is not a whole number");
    }
    if (v < low || v > high) Fail(path, "is out of range");
    return v;
}

std::int32_t ReadInt32(const Json& j, const std::string& path) {
    return static_cast<std::int32_t>(ReadInteger(j, path, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

// Calls `each` for every non-null element of an array member; an absent or null member is empty.
template <class F>
void ForEachObject(const Json& parent, const char* name, const std::string& path, F&& each) {
    const Json* list = Member(parent, name);
    if (!list || list->is_null()) return;
    const std::string listPath = path + name;
    if (!list->is_array()) Fail(listPath, "is not an array");
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& item = (*list)[i];
        // Skipped elements still count in i, so the index in an error is the position in the file:
        // in [null, 5] the 5 is reported as [1].
        if (item.is_null()) continue;
        const std::string itemPath = listPath + "[" + std::to_string(i) + "]";
        if (!item.is_object()) Fail(itemPath, "is not an object");
        // The trailing dot lets the callback append a member name directly to form the next path.
        each(item, itemPath + ".");
    }
}

std::vector<UpgradeConfig> ReadUpgradeList(const Json& rover, const char* name, const std::string& path) {
    std::vector<UpgradeConfig> list;
    ForEachObject(rover, name, path, [&](const Json& u, const std::string& at) {
        // An absent Id gives an empty one and an absent State gives Closed. A State that is
        // present but null is not absent: ReadInt32 refuses it and the whole read fails.
        const Json* id = Member(u, "Id");
        const Json* state = Member(u, "State");
        list.emplace_back(
            id ? ReadString(*id, at + "Id") : std::string(),
            state ? static_cast<UpgradeState>(ReadInt32(*state, at + "State")) : UpgradeState::Closed);
    });
    return list;
}

RoverConfig ReadRover(const Json& j, const std::string& at) {
    RoverConfig r;
    if (const Json* id = Member(j, "Id")) r.Id = ReadString(*id, at + "Id");
    r.EngineConfigs = ReadUpgradeList(j, "EngineConfigs", at);
    r.TransmissionConfigs = ReadUpgradeList(j, "TransmissionConfigs", at);
    r.SuspensionConfigs = ReadUpgradeList(j, "SuspensionConfigs", at);
    r.WheelsConfigs = ReadUpgradeList(j, "WheelsConfigs", at);
    r.GunsConfigs = ReadUpgradeList(j, "GunsConfigs", at);
    r.MaleConfigs = ReadUpgradeList(j, "MaleConfigs", at);
    r.TurboConfigs = ReadUpgradeList(j, "TurboConfigs", at);
    r.StabilizerConfigs = ReadUpgradeList(j, "StabilizerConfigs", at);
    r.BatteryConfigs = ReadUpgradeList(j, "BatteryConfigs", at);
    return r;
}

// Calls `each` for every member of an object member; an absent or null member is empty.
template <class F>
void ForEachEntry(const Json& parent, const char* name, F&& each) {
    const Json* map = Member(parent, name);
    if (!map || map->is_null()) return;
    if (!map->is_object()) Fail(name, "is not an object");
    // Keys are handed over exactly as written; the looser case rule covers only the name of the
    // map itself, so "A" and "a" stay two entries.
    for (auto it = map->begin(); it != map->end(); ++it)
        each(it.key(), it.value(), std::string(name) + "." + it.key());
}

bool OnlyWhitespace(std::string_view text) {
    // An empty view passes too, as all_of holds for no characters.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

}  // namespace

// A new record comes out as
// {"CurrencyBalances":[],"CarConfigs":[],"CurrentLevel":null,"IntPrefs":{},"StringPrefs":{}}.
std::string ProgressJson::Write(const Progress& progress) {
    Json root = Json::object();
    Json balances = Json::array();
    for (const CurrencyBalance& b : progress.CurrencyBalances) {
        Json entry = Json::object();
        entry["Id"] = b.Id;
        entry["Balance"] = b.Balance;
        balances.push_back(std::move(entry));
    }
    root["CurrencyBalances"] = std::move(balances);
    Json rovers = Json::array();
    for (const RoverConfig& r : progress.CarConfigs) rovers.push_back(RoverObject(r));
    root["CarConfigs"] = std::move(rovers);
    root["CurrentLevel"] = progress.CurrentLevel ? Json(*progress.CurrentLevel) : Json(nullptr);
    Json ints = Json::object();
    for (const auto& [key, value] : progress.IntPrefs) ints[key] = value;
    root["IntPrefs"] = std::move(ints);
    Json strings = Json::object();
    // An unset value becomes null and an empty string stays "", so Read can restore the
    // difference.
    for (const auto& [key, value] : progress.StringPrefs) strings[key] = value ? Json(*value) : Json(nullptr);
    root["StringPrefs"] = std::move(strings);
    // Text from an old binary save may hold broken UTF-8; it is replaced rather than failing the save.
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Progress> ProgressJson::Read(std::string_view text) {
    if (OnlyWhitespace(text)) return std::nullopt;
    // Checked on the raw text, before the parser and the ordered copy recurse through the nesting: a
    // crafted file must end as a broken save, not as a crash at every start.
    if (auto broken = engine::CheckJsonLimits(text, kSaveJsonLimits)) {
        throw ProgressJsonError("save file is " + *broken);
    }
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        // Also a number beyond the double range ("1e999"), which the parser reports as out of range.
        throw ProgressJsonError(std::string("save file is not valid JSON: ") + e.what());
    }
    if (root.is_null()) return std::nullopt;
    if (!root.is_object()) Fail("the document", "is not an object");

    // Filled locally: when a step below throws, the partly read record is dropped, and the caller
    // gets a whole record or none.
    Progress progress;
    ForEachObject(root, "CurrencyBalances", "", [&](const Json& b, const std::string& at) {
        const Json* id = Member(b, "Id");
        CurrencyBalance balance(id ? ReadString(*id, at + "Id") : std::string());
        if (const Json* value = Member(b, "Balance")) {
            // The full 64-bit range is accepted, negative values included, because a balance may
            // be below zero.
            balance.Balance = ReadInteger(*value, at + "Balance", std::numeric_limits<std::int64_t>::min(),
                                          std::numeric_limits<std::int64_t>::max());
        }
        progress.CurrencyBalances.push_back(std::move(balance));
    });
    ForEachObject(root, "CarConfigs", "", [&](const Json& r, const std::string& at) {
        progress.CarConfigs.push_back(ReadRover(r, at));
    });
    if (const Json* level = Member(root, "CurrentLevel"); level && !level->is_null()) {
        progress.CurrentLevel = ReadString(*level, "CurrentLevel");
    }
    ForEachEntry(root, "IntPrefs", [&](const std::string& key, const Json& value, const std::string& at) {
        progress.IntPrefs[key] = ReadInt32(value, at);
    });
    ForEachEntry(root, "StringPrefs", [&](const std::string& key, const Json& value, const std::string& at) {
        // A null entry is kept rather than dropped. The key then exists, and
        // ProgressManager::GetString answers with an empty string instead of the caller's default.
        progress.StringPrefs[key] = value.is_null() ? std::nullopt : std::optional(ReadString(value, at));
    });
    return progress;
}
