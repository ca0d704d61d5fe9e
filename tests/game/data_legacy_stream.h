/*
 * Turns a Progress into the bytes of an NRBF stream by walking it breadth first. Root writes the
 * root object; wherever a list or dictionary belongs, List and Dict write a reference with a fresh
 * id and queue a closure that writes the object itself later. Root then runs the queue until it is
 * empty, while the closures add the arrays, items and pairs they refer to in turn. The id counter,
 * the known strings and the known class metadata are shared by all these steps, so one instance
 * serves one stream. The closures point into the Progress, which must stay alive and unchanged
 * until Root returns.
 */
#pragma once
// Test helper: writes a Progress record as the old game's binary save held it, laid out the way the
// .NET serializer writes an object graph: the root first, every other reference-type object queued and
// written after the object that first refers to it, strings inline at their first use and referred to
// by id afterwards, a class's metadata in full once and then reused by ClassWithId, value types (enum
// values, key-value pairs) inline, lists with their padded item array and dictionaries without a
// KeyValuePairs member when empty.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../engine/nrbf_stream_writer.h"
#include "game/data/progress.h"

class LegacySaveStream {
public:
    struct Options {
        bool backingFields = false;  // members written as auto-properties: "<Id>k__BackingField"
        bool padLists = true;        // list capacity above its size, padded with nulls
    };

    // Each call works on a new temporary instance, so ids, strings and metadata start afresh and
    // equal input gives equal bytes.
    static std::string Write(const Progress& p, Options options) { return LegacySaveStream(options).Root(p); }
    // Options{} is spelled out in a second overload because GCC and Clang reject a default
    // argument that needs the default member initializers of a nested class before the enclosing
    // class is complete.
    static std::string Write(const Progress& p) { return Write(p, Options{}); }

    static constexpr const char* kAssembly =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr const char* kMscorlib =
        "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

    // The element type is named together with its assembly: ListOf("RoverConfig") gives
    // "System.Collections.Generic.List`1[[RoverConfig, Assembly-CSharp, ...]]". The converter
    // tests build their faulty lists with the same name.
    static std::string ListOf(const std::string& cls) {
        return "System.Collections.Generic.List`1[[" + cls + ", " + kAssembly + "]]";
    }
    // The type arguments shared by Dictionary`2 and KeyValuePair`2: a string key and a value type,
    // both from mscorlib. Using one function for both keeps the dictionary and its pairs in
    // agreement.
    static std::string StringTo(const char* valueType) {
        return std::string("[[System.String, ") + kMscorlib + "],[" + valueType + ", " + kMscorlib + "]]";
    }

private:
    using W = NrbfStreamWriter;
    static constexpr std::int32_t kLib = 2;

    explicit LegacySaveStream(Options o) : _o(o) {}

    // Meant for the members of the game's own classes. The runtime's members, such as _items,
    // _size, Version or value__, are written under their plain names whatever the option says.
    std::string Name(const char* field) const {
        return _o.backingFields ? std::string("<") + field + ">k__BackingField" : std::string(field);
    }

    // After the member list, the values must follow in exactly that order. With a current level
    // set, the two lists get ids 2 and 3, the level's string 4 and the dictionaries 5 and 6; a
    // null level uses up no id, so the dictionaries get 4 and 5.
    std::string Root(const Progress& p) {
        _w.Header(1).Library(kLib, kAssembly);
        Class(1, "Progress",
              {W::SystemClass(Name("CurrencyBalances"), ListOf("CurrencyBalance")),
               W::SystemClass(Name("CarConfigs"), ListOf("RoverConfig")), W::String(Name("CurrentLevel")),
               W::SystemClass(Name("IntPrefs"), Dictionary("System.Int32")),
               W::SystemClass(Name("StringPrefs"), Dictionary("System.String"))},
              kLib);
        List("CurrencyBalance", p.CurrencyBalances, [this](std::int32_t id, const CurrencyBalance& b) {
            Class(id, "CurrencyBalance", {W::String(Name("Id")), W::Primitive(Name("Balance"), W::kInt64)},
                  kLib);
            String(b.Id);
            _w.I64(b.Balance);
        });
        List("RoverConfig", p.CarConfigs, [this](std::int32_t id, const RoverConfig& r) { Rover(id, r); });
        if (p.CurrentLevel)
            String(*p.CurrentLevel);
        else
            _w.Null();
        Dict("System.Int32", p.IntPrefs, [this](const std::int32_t& v) { _w.I32(v); });
        Dict("System.String", p.StringPrefs, [this](const std::optional<std::string>& v) {
            if (v)
                String(*v);
            else
                _w.Null();
        });
        // A step may append further steps while it runs, so the loop ends when the last object has
        // nothing new to refer to. The end record can be written only after that.
        while (!_queue.empty()) {
            auto write = std::move(_queue.front());
            _queue.pop_front();
            write();
        }
        _w.End();
        return _w.str();
    }

    // The names here and the pointers below must be in the same order. All nine lists have the
    // same type, so a swap would still give a readable stream, with parts filed under the wrong
    // name.
    void Rover(std::int32_t id, const RoverConfig& r) {
        const char* lists[] = {"EngineConfigs", "TransmissionConfigs", "SuspensionConfigs",
                               "WheelsConfigs", "GunsConfigs",         "MaleConfigs",
                               "TurboConfigs",  "StabilizerConfigs",   "BatteryConfigs"};
        std::vector<W::Member> members{W::String(Name("Id"))};
        for (const char* l : lists) members.push_back(W::SystemClass(Name(l), ListOf("UpgradeConfig")));
        Class(id, "RoverConfig", members, kLib);
        String(r.Id);
        for (const auto* list :
             {&r.EngineConfigs, &r.TransmissionConfigs, &r.SuspensionConfigs, &r.WheelsConfigs,
              &r.GunsConfigs, &r.MaleConfigs, &r.TurboConfigs, &r.StabilizerConfigs, &r.BatteryConfigs}) {
            // The closure List queues refers to the vector inside the record, not to the loop
            // variable, so it stays valid after this function returns.
            List("UpgradeConfig", *list, [this](std::int32_t uid, const UpgradeConfig& u) {
                // The state's record gets a negative id, yet takes its number from the same
                // counter, so it can't clash with another object. That negative id is also what
                // later states refer to for their metadata.
                Class(uid, "UpgradeConfig",
                      {W::String(Name("Id")), W::Class(Name("State"), "UpgradeState", kLib)}, kLib);
                String(u.Id);
                // An enum value is a value type: written inline as a record of its own with "value__".
                Class(-(_next++), "UpgradeState", {W::Primitive("value__", W::kInt32)}, kLib);
                _w.I32(static_cast<std::int32_t>(u.State));
            });
        }
    }

    // A member that refers to a List<T>: the reference now, the list and its item array later.
    template <class T, class F>
    void List(const std::string& cls, const std::vector<T>& items, F writeItem) {
        // The id is taken now so that the reference can be written before the object exists. cls
        // is captured by value because callers pass a literal, and the temporary string made from
        // it is gone when the closure runs.
        const std::int32_t listId = _next++;
        _w.Ref(listId);
        _queue.push_back([this, cls, &items, writeItem, listId] {
            const auto size = static_cast<std::int32_t>(items.size());
            // Capacity follows the growth of a .NET list: an empty list stays at 0, one to four
            // items give 4, five give 8. Without padding it equals the size.
            std::int32_t capacity = size;
            if (_o.padLists && size > 0) {
                capacity = 4;
                while (capacity < size) capacity *= 2;
            }
            Class(listId, ListOf(cls),
                  {W::Class("_items", cls + "[]", kLib), W::Primitive("_size", W::kInt32),
                   W::Primitive("_version", W::kInt32)},
                  -1);
            const std::int32_t arrayId = _next++;
            // Fills _items, _size and _version in that order. _size is the true count, while the
            // array below is as long as the capacity.
            _w.Ref(arrayId).I32(size).I32(size + 3);
            _queue.push_back([this, cls, &items, writeItem, arrayId, capacity] {
                _w.ClassArray(arrayId, capacity, cls, kLib);
                // The references to all items come first and the items follow as queued objects,
                // so an item's own lists can't end up in the middle of this array.
                for (const T& item : items) {
                    const std::int32_t id = _next++;
                    _w.Ref(id);
                    _queue.push_back([id, &item, writeItem] { writeItem(id, item); });
                }
                // The array must hold exactly as many entries as its header announces, so nulls
                // make up the difference: three items in four slots need one.
                Nulls(capacity - static_cast<std::int32_t>(items.size()));
            });
        });
    }

    template <class V, class F>
    void Dict(const char* valueType, const std::map<std::string, V>& map, F writeValue) {
        const std::int32_t dictId = _next++;
        _w.Ref(dictId);
        _queue.push_back([this, valueType, &map, writeValue, dictId] {
            const std::string kvp = "System.Collections.Generic.KeyValuePair`2" + StringTo(valueType);
            std::vector<W::Member> members{W::Primitive("Version", W::kInt32),
                                           W::SystemClass("Comparer", Comparer()),
                                           W::Primitive("HashSize", W::kInt32)};
            // An empty map leaves the member out altogether, so the early return further down must
            // be taken under the same condition, or the values would no longer match the members.
            if (!map.empty()) members.push_back(W::SystemClass("KeyValuePairs", kvp + "[]"));
            Class(dictId, Dictionary(valueType), members, -1);
            _w.I32(static_cast<std::int32_t>(map.size()));
            // The default string comparer is one object, shared by every dictionary.
            if (_comparerId == 0) {
                // Zero means that no comparer has been queued yet; ids start at 2, so it can't be
                // a real one. The second dictionary finds the id set and writes only the
                // reference.
                _comparerId = _next++;
                const std::int32_t id = _comparerId;
                _queue.push_back([this, id] { Class(id, Comparer(), {}, -1); });
            }
            _w.Ref(_comparerId);
            _w.I32(map.empty() ? 0 : 7);
            if (map.empty()) return;
            const std::int32_t pairsId = _next++;
            _w.Ref(pairsId);
            _queue.push_back([this, kvp, valueType, &map, writeValue, pairsId] {
                // The array header is written field by field, with the array's id, its length and
                // the pair type's name. The pairs then stand inline, without references to them.
                _w.U8(7).I32(pairsId).U8(0).I32(1).I32(static_cast<std::int32_t>(map.size())).U8(3).Lps(kvp);
                const bool intValues = std::string(valueType) == "System.Int32";
                for (const auto& [key, value] : map) {
                    // The type declared for "value" has to match what writeValue puts out, a raw
                    // 32-bit number or a string record. A null string is fine under the string
                    // type.
                    Class(
                        -(_next++), kvp,
                        {W::String("key"), intValues ? W::Primitive("value", W::kInt32) : W::String("value")},
                        -1);
                    String(key);
                    writeValue(value);
                }
            });
        });
    }

    static std::string Dictionary(const char* valueType) {
        return "System.Collections.Generic.Dictionary`2" + StringTo(valueType);
    }
    static std::string Comparer() {
        return std::string("System.Collections.Generic.GenericEqualityComparer`1[[System.String, ") +
               kMscorlib + "]]";
    }

    // A class record, or a ClassWithId when a record of the same class and members came before.
    void Class(std::int32_t id, const std::string& name, const std::vector<W::Member>& members,
               std::int32_t library) {
        // Writes no values: the caller must add one for each member, in order, right after the
        // call. The key joins the class name and the member names but not their types, so a class
        // has to keep its member types within one stream.
        std::string key = name;
        for (const auto& m : members) key += "|" + m.name;
        if (auto it = _metadata.find(key); it != _metadata.end()) {
            _w.ClassWithId(id, it->second);
            return;
        }
        _metadata[key] = id;
        _w.ClassRecord(id, name, members, library);
    }

    // Equal strings are written once and referred to by id afterwards.
    void String(const std::string& s) {
        // A repeated string costs a reference and no new id. The order of the writes therefore
        // decides where a text stands in full.
        if (auto it = _strings.find(s); it != _strings.end()) {
            _w.Ref(it->second);
            return;
        }
        const std::int32_t id = _next++;
        _strings[s] = id;
        _w.StringRecord(id, s);
    }

    // Picks the record by the length of the run: nothing for 0, a single null for 1, a count that
    // fits one byte for 2 to 255, and the long form from 256 on.
    void Nulls(std::int32_t n) {
        if (n == 1)
            _w.Null();
        else if (n > 1 && n < 256)
            _w.Nulls256(static_cast<std::uint8_t>(n));
        else if (n >= 256)
            _w.Nulls(n);
    }

    Options _o;
    W _w;
    // The root object has taken id 1.
    std::int32_t _next = 2;
    std::int32_t _comparerId = 0;
    std::map<std::string, std::int32_t> _strings;
    std::map<std::string, std::int32_t> _metadata;
    // The closures hold this pointer, so the writer must not be copied or moved while steps are
    // waiting.
    std::deque<std::function<void()>> _queue;
};
