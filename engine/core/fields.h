#pragma once
// Designer fields. A component or record declares its fields once:
//
//     void Fields(engine::FieldVisitor& v) override { v("TargetFps", TargetFps); v("_splashTimeout",
//     _splashTimeout); }
//
// Loading visits them against a JSON object: a field left out keeps the constructor's default; an
// unknown field, a value of the wrong type or a broken reference is a ContentError naming the file, the
// object path and the field.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;
class Component;
class FieldVisitor;

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a value being read came from, for error messages and for resolving "#id" references once every
// object of the file exists.
struct LoadContext {
    std::string file;
    std::string objectPath;
    // Resolves a local id of the file being loaded (set by the scene/template builder).
    std::function<GameObject*(const std::string& id)> findObject;
    // Reference fix-ups run after the whole file is built, so references may point forwards.
    std::vector<std::function<void()>> fixups;

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;
};

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) {
    t.Fields(v);
};

template <class T>
struct FieldCodec;  // Read(const json&, T&, LoadContext&, const std::string& fieldPath)

class FieldVisitor {
public:
    FieldVisitor(const nlohmann::json& object, LoadContext& context, std::string fieldPrefix = "")
        : _object(object), _context(context), _prefix(std::move(fieldPrefix)) {}

    template <class T>
    void operator()(const char* name, T& value) {
        _visited.insert(name);
        auto it = _object.find(name);
        if (it == _object.end()) return;
        FieldCodec<T>::Read(*it, value, _context, _prefix + name);
    }

    // A number field that must lie within [min, max] (a count, a size): outside is a ContentError.
    template <class T>
    void operator()(const char* name, T& value, T min, T max) {
        (*this)(name, value);
        if (value < min || value > max) {
            _context.Fail(_prefix + name,
                          "must be from " + std::to_string(min) + " to " + std::to_string(max));
        }
    }

    // Keys of the JSON object that the visited fields allow besides their own names (such as "type").
    void Allow(const char* name) { _visited.insert(name); }
    // Fails on the first key that no field claimed.
    void RejectUnknown() const;

    LoadContext& Context() { return _context; }

private:
    const nlohmann::json& _object;
    LoadContext& _context;
    std::string _prefix;
    std::set<std::string, std::less<>> _visited;
};

// Reads all fields of a record from a JSON object and rejects unknown keys.
template <HasFields T>
void ReadRecord(const nlohmann::json& j, T& record, LoadContext& ctx, const std::string& path) {
    if (!j.is_object()) ctx.Fail(path, "expected an object");
    FieldVisitor v(j, ctx, path.empty() ? "" : path + ".");
    record.Fields(v);
    v.RejectUnknown();
}

namespace detail {
std::string JsonKind(const nlohmann::json& j);
[[noreturn]] void WrongType(const nlohmann::json& j, LoadContext& ctx, const std::string& path,
                            const char* want);
GameObject* ResolveObject(const nlohmann::json& j, LoadContext& ctx, const std::string& path);
Component* FindComponentOfType(GameObject* object, const std::function<Component*(Component*)>& cast);
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& j, bool& v, LoadContext& c, const std::string& p) {
        if (!j.is_boolean()) detail::WrongType(j, c, p, "true or false");
        v = j.get<bool>();
    }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T> {
    static void Read(const nlohmann::json& j, T& v, LoadContext& c, const std::string& p) {
        if (!j.is_number_integer()) detail::WrongType(j, c, p, "a whole number");
        // Checked before the conversion, which would wrap a value beyond T's range.
        const bool fits =
            j.is_number_unsigned()
                ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                : std::in_range<T>(j.get<std::int64_t>());
        if (!fits) c.Fail(p, "the number " + j.dump() + " is out of range");
        v = j.get<T>();
    }
};

template <class T>
requires std::is_floating_point_v<T>
struct FieldCodec<T> {
    static void Read(const nlohmann::json& j, T& v, LoadContext& c, const std::string& p) {
        if (!j.is_number()) detail::WrongType(j, c, p, "a number");
        const double value = j.get<double>();
        if (!std::isfinite(value) || std::abs(value) > static_cast<double>(std::numeric_limits<T>::max())) {
            c.Fail(p, "the number " + j.dump() + " is out of range");
        }
        v = static_cast<T>(value);
    }
};

template <class T>
requires std::is_enum_v<T>
struct FieldCodec<T> {
    static void Read(const nlohmann::json& j, T& v, LoadContext& c, const std::string& p) {
        if (!j.is_number_integer()) detail::WrongType(j, c, p, "an enumeration number");
        v = static_cast<T>(j.get<std::underlying_type_t<T>>());
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, std::string& v, LoadContext& c, const std::string& p) {
        if (!j.is_string()) detail::WrongType(j, c, p, "a string");
        v = j.get<std::string>();
    }
};

template <>
struct FieldCodec<Vec2> {
    static void Read(const nlohmann::json& j, Vec2& v, LoadContext& c, const std::string& p);
};
template <>
struct FieldCodec<Vec3> {
    static void Read(const nlohmann::json& j, Vec3& v, LoadContext& c, const std::string& p);
};
template <>
struct FieldCodec<Color> {
    // [r, g, b] or [r, g, b, a] from 0 to 1, or "#rrggbb" / "#rrggbbaa".
    static void Read(const nlohmann::json& j, Color& v, LoadContext& c, const std::string& p);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& v, LoadContext& c, const std::string& p) {
        if (!j.is_array()) detail::WrongType(j, c, p, "an array");
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            FieldCodec<T>::Read(j[i], v[i], c, p + "[" + std::to_string(i) + "]");
        }
    }
};

template <class T>
struct FieldCodec<std::map<std::string, T>> {
    static void Read(const nlohmann::json& j, std::map<std::string, T>& v, LoadContext& c,
                     const std::string& p) {
        if (!j.is_object()) detail::WrongType(j, c, p, "an object");
        v.clear();
        for (auto& [key, value] : j.items()) FieldCodec<T>::Read(value, v[key], c, p + "." + key);
    }
};

template <HasFields T>
struct FieldCodec<T> {
    static void Read(const nlohmann::json& j, T& v, LoadContext& c, const std::string& p) {
        ReadRecord(j, v, c, p);
    }
};

// A reference is "#localId" (an object of the same file) or null. A reference to a component type finds
// the first component of that type on the referenced object.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const nlohmann::json& j, Ref<T>& v, LoadContext& c, const std::string& p) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) detail::WrongType(j, c, p, "a reference \"#id\" or null");
        Ref<T>* target = &v;
        nlohmann::json copy = j;
        std::string objectPath = c.objectPath;
        c.fixups.push_back([target, copy, &c, p, objectPath] {
            std::string saved = c.objectPath;
            c.objectPath = objectPath;
            GameObject* object = detail::ResolveObject(copy, c, p);
            if constexpr (std::is_same_v<T, GameObject>) {
                target->Set(object);
            } else {
                Component* found = detail::FindComponentOfType(
                    object, [](Component* comp) -> Component* { return dynamic_cast<T*>(comp); });
                if (!found)
                    c.Fail(p,
                           "the object " + copy.get<std::string>() + " has no component of the wanted type");
                target->Set(dynamic_cast<T*>(found));
            }
            c.objectPath = saved;
        });
    }
};

}  // namespace engine
