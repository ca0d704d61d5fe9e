/*
 * Checks JSON values and turns them into field values, reporting bad content by throwing
 * ContentError through LoadContext::Fail. The codecs here read into a local array first, so a
 * rejected value leaves the field as it was. ResolveObject and FindComponentOfType serve the
 * reference fix-ups, which run once the file's objects exist. RejectUnknown must follow the
 * visiting of the fields, because it compares the keys with those visited.
 */
#include "engine/core/fields.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {

// Empty parts are left out. With all of them the text reads: a.json: object "Car/Wheel": field
// "size": problem.
void LoadContext::Fail(const std::string& field, const std::string& problem) const {
    std::string where = file;
    if (!objectPath.empty()) where += ": object \"" + objectPath + "\"";
    if (!field.empty()) where += ": field \"" + field + "\"";
    throw ContentError(where + ": " + problem);
}

void FieldVisitor::RejectUnknown() const {
    for (auto& [key, value] : _object.items()) {
        if (!_visited.count(key)) _context.Fail(_prefix + key, "unknown field");
    }
}

namespace detail {

std::string JsonKind(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "true/false";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::number_float:
            return "a fractional number";
        // Signed and unsigned integers both end here.
        default:
            return "a number";
    }
}

void WrongType(const nlohmann::json& j, LoadContext& ctx, const std::string& path, const char* want) {
    ctx.Fail(path, std::string("expected ") + want + ", got " + JsonKind(j));
}

GameObject* ResolveObject(const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    std::string text = j.get<std::string>();
    // The length test comes first, so an empty string is never indexed and a bare "#" is refused.
    if (text.size() < 2 || text[0] != '#')
        ctx.Fail(path, "a reference is written \"#id\", got \"" + text + "\"");
    GameObject* object = ctx.findObject ? ctx.findObject(text.substr(1)) : nullptr;
    if (!object) ctx.Fail(path, "no object with id \"" + text.substr(1) + "\" in this file");
    return object;
}

// The caller's cast carries the wanted type, so this need not be a template. The first match in
// component order wins.
Component* FindComponentOfType(GameObject* object, const std::function<Component*(Component*)>& cast) {
    for (auto& c : object->components()) {
        if (Component* found = cast(c.get())) return found;
    }
    return nullptr;
}

}  // namespace detail

namespace {
// Returns false instead of failing, so each codec can name the form it expects. Slots past the
// array's length keep what the caller put there.
bool ReadFloats(const nlohmann::json& j, float* out, size_t min, size_t max) {
    if (!j.is_array() || j.size() < min || j.size() > max) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        const double value = j[i].get<double>();
        // Tested as a double before narrowing: 1e39 is finite here but beyond a float's range.
        if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max()) return false;
        out[i] = static_cast<float>(value);
    }
    return true;
}
}  // namespace

void FieldCodec<Vec2>::Read(const nlohmann::json& j, Vec2& v, LoadContext& c, const std::string& p) {
    float f[2] = {v.x, v.y};
    if (!ReadFloats(j, f, 2, 2)) detail::WrongType(j, c, p, "[x, y]");
    v = {f[0], f[1]};
}

void FieldCodec<Vec3>::Read(const nlohmann::json& j, Vec3& v, LoadContext& c, const std::string& p) {
    // Seeded with the current value, so [4, 5] read over (1, 2, 3) gives (4, 5, 3).
    float f[3] = {v.x, v.y, v.z};
    if (!ReadFloats(j, f, 2, 3)) detail::WrongType(j, c, p, "[x, y] or [x, y, z]");
    v = {f[0], f[1], f[2]};
}

void FieldCodec<Color>::Read(const nlohmann::json& j, Color& v, LoadContext& c, const std::string& p) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // Called only after the digits are checked below, since stoi throws on text without any.
        // In "#ff8000", hex(3) reads "80", 128 / 255 or about 0.5.
        auto hex = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; };
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                  s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) detail::WrongType(j, c, p, "a colour \"#rrggbb\" or \"#rrggbbaa\"");
        v = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        return;
    }
    // With three numbers the alpha stays 1, opaque.
    float f[4] = {1, 1, 1, 1};
    if (!ReadFloats(j, f, 3, 4)) detail::WrongType(j, c, p, "a colour [r, g, b, a] or \"#rrggbb\"");
    v = {f[0], f[1], f[2], f[3]};
}

}  // namespace engine
