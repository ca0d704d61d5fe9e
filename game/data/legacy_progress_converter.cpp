/*
 * Walks the object graph of a binary save from its root and copies what it finds into a new
 * Progress by value. Root reads the record's members, List and Dictionary unwrap the collection
 * classes, and the small readers below them resolve references and check types. Absent members
 * mostly fall back to defaults, while a member of the wrong shape throws LegacySaveError, so a
 * caller gets a whole record or none.
 */
#include "game/data/legacy_progress_converter.h"

#include <limits>
#include <string_view>

namespace {

using engine::NrbfGraph;
using engine::NrbfObject;
using engine::NrbfValue;

// Compared as prefixes, because the serialized class name of a generic type goes on with its type
// arguments after the arity mark.
constexpr std::string_view kListClass = "System.Collections.Generic.List`1";
constexpr std::string_view kDictionaryClass = "System.Collections.Generic.Dictionary`2";

// Does not return, so code after a failed check may rely on what was checked. The path and problem
// are joined with a space: "binary save: IntPrefs value is out of range".
[[noreturn]] void Fail(const std::string& path, const std::string& problem) {
    throw LegacySaveError("binary save: " + path + " " + problem);
}

class Walker {
public:
    explicit Walker(const NrbfGraph& graph) : _graph(graph) {}

    Progress Root() {
        const NrbfObject* root = _graph.Root();
        // The null test comes first because the kind and class name are read through the pointer;
        // Describe accepts null for the message.
        if (!root || root->kind != NrbfObject::Kind::Class ||
            root->ClassName() != LegacyProgressConverter::kRootClass) {
            Fail("root", "is a " + Describe(root) + ", not a progress record");
        }
        Progress p;
        for (const NrbfObject* b : List(*root, "CurrencyBalances")) {
            CurrencyBalance balance(String(*b, "Id"));
            // An entry without a Balance member keeps the zero balance it was constructed with.
            if (const NrbfValue* v = b->Member("Balance")) balance.Balance = Integer(*v, "Balance");
            p.CurrencyBalances.push_back(std::move(balance));
        }
        for (const NrbfObject* r : List(*root, "CarConfigs")) p.CarConfigs.push_back(Rover(*r));
        // An absent or null level leaves CurrentLevel unset, which later reads as the first level
        // of the catalog.
        if (const NrbfValue* level = root->Member("CurrentLevel"); level && !level->IsNull()) {
            p.CurrentLevel = StringValue(*level, "CurrentLevel");
        }
        // Assigning by key means that if a key occurs twice, the later pair wins.
        Dictionary(*root, "IntPrefs", [&](std::string key, const NrbfValue& value) {
            p.IntPrefs[std::move(key)] = Int32(value, "IntPrefs value");
        });
        Dictionary(*root, "StringPrefs", [&](std::string key, const NrbfValue& value) {
            // A null string keeps its key with an empty optional, so it stays distinct from both
            // an empty string and an absent key.
            p.StringPrefs[std::move(key)] =
                value.IsNull() ? std::nullopt : std::optional(StringValue(value, "StringPrefs value"));
        });
        return p;
    }

private:
    // A rover that lacks one of these members gets an empty upgrade list for it, since List treats
    // absent and null alike.
    RoverConfig Rover(const NrbfObject& r) {
        RoverConfig config;
        config.Id = String(r, "Id");
        config.EngineConfigs = Upgrades(r, "EngineConfigs");
        config.TransmissionConfigs = Upgrades(r, "TransmissionConfigs");
        config.SuspensionConfigs = Upgrades(r, "SuspensionConfigs");
        config.WheelsConfigs = Upgrades(r, "WheelsConfigs");
        config.GunsConfigs = Upgrades(r, "GunsConfigs");
        config.MaleConfigs = Upgrades(r, "MaleConfigs");
        config.TurboConfigs = Upgrades(r, "TurboConfigs");
        config.StabilizerConfigs = Upgrades(r, "StabilizerConfigs");
        config.BatteryConfigs = Upgrades(r, "BatteryConfigs");
        return config;
    }

    std::vector<UpgradeConfig> Upgrades(const NrbfObject& rover, const char* name) {
        std::vector<UpgradeConfig> list;
        for (const NrbfObject* u : List(rover, name)) {
            // An upgrade without a State member counts as Closed.
            const NrbfValue* state = u->Member("State");
            list.emplace_back(String(*u, "Id"), state ? static_cast<UpgradeState>(Enum(*state, "State"))
                                                      : UpgradeState::Closed);
        }
        return list;
    }

    // The class objects of a List<T> member, in list order; null entries are left out. An absent or null
    // member is an empty list.
    std::vector<const NrbfObject*> List(const NrbfObject& owner, const char* name) {
        std::vector<const NrbfObject*> out;
        const NrbfValue* member = owner.Member(name);
        if (!member || member->IsNull()) return out;
        const NrbfObject* list = Object(*member, name);
        if (list->kind != NrbfObject::Kind::Class || !list->ClassName().starts_with(kListClass)) {
            Fail(name, "is a " + Describe(list) + ", not a list");
        }
        const NrbfValue* size = list->Member("_size");
        // A list without a _size member is taken as empty.
        const std::int64_t count = size ? Integer(*size, std::string(name) + "._size") : 0;
        const NrbfValue* items = list->Member("_items");
        // Returns before the item array is looked at, so an empty list is accepted even when it
        // has no array.
        if (count == 0) return out;
        if (!items || items->IsNull()) Fail(name, "has entries but no item array");
        const NrbfObject* array = Object(*items, std::string(name) + "._items");
        if (array->kind != NrbfObject::Kind::Array) Fail(name, "._items is not an array");
        // The item array is the list's capacity: only the first _size entries belong to the list.
        if (count < 0 || static_cast<std::uint64_t>(count) > array->values.size())
            Fail(name, "._size is out of range");
        // With a _size of 3 and an array of 4, entries 0 to 2 are read and the spare slot is
        // ignored. The range check above keeps the index inside the array.
        for (std::int64_t k = 0; k < count; ++k) {
            const NrbfValue& item = array->values[static_cast<size_t>(k)];
            // Skipped nulls make the result shorter than _size, so positions in it need not match
            // those in the saved list.
            if (item.IsNull()) continue;
            const NrbfObject* entry = Object(item, std::string(name) + " entry");
            if (entry->kind != NrbfObject::Kind::Class) Fail(name, "holds a " + Describe(entry));
            out.push_back(entry);
        }
        return out;
    }

    // Each key and value of a Dictionary<string, T> member. An empty dictionary is written without its
    // KeyValuePairs member; its comparer is ignored (its class differs between runtimes).
    template <class F>
    void Dictionary(const NrbfObject& owner, const char* name, F&& each) {
        const NrbfValue* member = owner.Member(name);
        if (!member || member->IsNull()) return;
        const NrbfObject* dict = Object(*member, name);
        if (dict->kind != NrbfObject::Kind::Class || !dict->ClassName().starts_with(kDictionaryClass)) {
            Fail(name, "is a " + Describe(dict) + ", not a dictionary");
        }
        const NrbfValue* pairs = dict->Member("KeyValuePairs");
        if (!pairs || pairs->IsNull()) return;
        const NrbfObject* array = Object(*pairs, std::string(name) + ".KeyValuePairs");
        if (array->kind != NrbfObject::Kind::Array) Fail(name, ".KeyValuePairs is not an array");
        // Unlike a list's item array, this one has no spare slots to trim: each element must be a
        // pair, and a null element fails in Object.
        for (const NrbfValue& item : array->values) {
            const NrbfObject* pair = Object(item, std::string(name) + " entry");
            const NrbfValue* key = pair->Member("key");
            const NrbfValue* value = pair->Member("value");
            if (pair->kind != NrbfObject::Kind::Class || !key || !value)
                Fail(name, "holds something other than key-value pairs");
            if (key->IsNull()) Fail(name, "holds a null key");
            // The value is handed over unchecked, even when null, because its type depends on the
            // dictionary; the callback checks it.
            each(StringValue(*key, std::string(name) + " key"), *value);
        }
    }

    // Follows a reference to its object and throws instead of returning null, so callers use the
    // result without a test. It does not check the object's kind; that is left to them.
    const NrbfObject* Object(const NrbfValue& value, const std::string& what) {
        const NrbfObject* object = _graph.Resolve(value);
        if (!object) Fail(what, value.IsNull() ? "is null" : "is not an object");
        return object;
    }

    // A string member; absent or null reads as empty.
    std::string String(const NrbfObject& owner, const char* name) {
        const NrbfValue* v = owner.Member(name);
        return !v || v->IsNull() ? std::string() : StringValue(*v, name);
    }

    // Here null is an error, unlike in String. Callers that allow null test for it before calling.
    std::string StringValue(const NrbfValue& value, const std::string& what) {
        const NrbfObject* s = _graph.Resolve(value);
        if (!s || s->kind != NrbfObject::Kind::String) Fail(what, "is not a string");
        return s->text;
    }

    // Widens whatever whole number was stored to 64 bits, so balances keep their full range; Int32
    // narrows the result where the record holds less.
    std::int64_t Integer(const NrbfValue& value, const std::string& what) {
        auto v = value.AsInt64();
        if (!v) Fail(what, "is not a whole number");
        return *v;
    }

    std::int32_t Int32(const NrbfValue& value, const std::string& what) {
        const std::int64_t v = Integer(value, what);
        // Checked while the value is still 64 bits wide: 2147483648 is refused here, where a plain
        // cast would turn it into -2147483648.
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
            Fail(what, "is out of range");
        }
        return static_cast<std::int32_t>(v);
    }

    // An enumeration travels as a small class record whose one member "value__" holds the number.
    std::int32_t Enum(const NrbfValue& value, const std::string& what) {
        // A number stored directly is accepted as well as one wrapped in a record.
        if (!value.IsReference()) return Int32(value, what);
        const NrbfObject* boxed = Object(value, what);
        const NrbfValue* number = boxed->Member("value__");
        if (!number) Fail(what, "is a " + Describe(boxed) + ", not an enumeration value");
        return Int32(*number, what);
    }

    // Words an object's type for error messages, giving "class " and the class name for a class
    // object. Null is allowed because the root may be missing.
    static std::string Describe(const NrbfObject* o) {
        if (!o) return "missing object";
        switch (o->kind) {
            case NrbfObject::Kind::String:
                return "string";
            case NrbfObject::Kind::Array:
                return "array";
            default:
                return "class " + o->ClassName();
        }
    }

    // Held by reference, so the graph must outlive the walker. Convert uses its walker within a
    // single expression, and the record it returns has its own copies of the strings.
    const NrbfGraph& _graph;
};

}  // namespace

Progress LegacyProgressConverter::Convert(const engine::NrbfGraph& graph) {
    return Walker(graph).Root();
}
