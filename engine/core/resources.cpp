/*
 * Finds content files under a shared list of roots, parses them and builds objects from templates.
 * Resolve turns a resource path into a file, ReadJson and ParseJson turn that into a document or
 * throw ContentError, and Build hands the document to a SceneBuilder. Roots must be added before
 * anything is looked up, and their order decides which file wins.
 */
#include "engine/core/resources.h"

#include <algorithm>

#include "engine/core/file_io.h"
#include "engine/core/game_object.h"
#include "engine/core/json_limits.h"
#include "engine/core/log.h"
#include "engine/core/scene_builder.h"
#include "engine/core/world.h"

namespace engine {
namespace {
std::vector<std::string>& RootList() {
    static std::vector<std::string> roots;
    return roots;
}
// A dot counts only after the last slash: "pics/rock.png" has an extension, "v1.2/rock" has none.
bool HasExtension(const std::string& path) {
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}
// "line 3: field "position": " for the number that the parser's message quotes, or nothing.
std::string WhereNumberOverflows(const std::string& text, const std::string& message) {
    // Takes what stands between the first and last quote of the message and looks it up in the
    // text. Without a match the result is empty, and the error simply goes without a place.
    auto open = message.find('\'');
    auto close = message.rfind('\'');
    if (open == std::string::npos || close <= open + 1) return "";
    auto at = text.find(message.substr(open + 1, close - open - 1));
    if (at == std::string::npos) return "";
    std::string where =
        "line " + std::to_string(std::count(text.begin(), text.begin() + at, '\n') + 1) + ": ";
    // The nearest "key": before the number is the field it belongs to (or the array's field).
    auto colon = text.rfind("\":", at);
    // Despite its name, colon is the position of the key's closing quote, so the search for the
    // opening one starts just before it. For "position": 1e999 this cuts out position.
    if (colon != std::string::npos) {
        auto start = text.rfind('"', colon - 1);
        if (start != std::string::npos)
            where += "field \"" + text.substr(start + 1, colon - start - 1) + "\": ";
    }
    return where;
}

}  // namespace

void Resources::AddRoot(const std::string& folder) {
    // A folder already listed keeps its place, so adding it again does not change the search
    // order.
    for (auto& r : RootList()) {
        if (r == folder) return;
    }
    RootList().push_back(folder);
}
void Resources::ClearRoots() {
    RootList().clear();
}
const std::vector<std::string>& Resources::Roots() {
    return RootList();
}

std::optional<std::string> Resources::Resolve(const std::string& resourcePath) {
    // Two dots anywhere are refused, even within a name such as "a..b", since ".." as a folder
    // would lead out of the root.
    if (resourcePath.empty() || resourcePath.find("..") != std::string::npos) return std::nullopt;
    // Both spellings are tried in one root before the next. A name like "v1.2" seems to have an
    // extension, so it is tried as it is and then as "v1.2.json".
    for (auto& root : RootList()) {
        std::string base = root + "/" + resourcePath;
        if (HasExtension(resourcePath) && FileExists(base)) return base;
        if (FileExists(base + ".json")) return base + ".json";
    }
    return std::nullopt;
}

nlohmann::json Resources::ReadJson(const std::string& file) {
    auto text = ReadWholeFile(file);
    if (!text) throw ContentError(file + ": cannot be read");
    return ParseJson(*text, file);
}

nlohmann::json Resources::ParseJson(const std::string& text, const std::string& file) {
    // Checked on the raw text: parsing, copying and building all recurse through the nesting.
    if (auto broken = CheckJsonLimits(text, kContentJsonLimits)) throw ContentError(file + ": " + *broken);
    // out_of_range derives from exception, so its handler must come first or the more general one
    // would catch it.
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::out_of_range& e) {
        // A number beyond the double range ("1e999"): the parser names the number, not where it stands.
        throw ContentError(file + ": " + WhereNumberOverflows(text, e.what()) +
                           "not valid JSON: " + e.what());
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(file + ": not valid JSON: " + e.what());
    }
}

// The type is part of the key, so one path loaded as two record types gives two entries, and Load
// can cast each pointer back to the type it was stored as.
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>>& Resources::Cache() {
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache;
    return cache;
}

void Resources::MissingAsset(const std::string& resourcePath) {
    Log::Error("No data asset at \"", resourcePath, "\"");
}

// Tells only that a file is found; it is not parsed, so Instantiate may still throw for it.
bool Resources::TemplateExists(const std::string& templatePath) {
    return Resolve(templatePath).has_value();
}

namespace {
// A null position keeps the placement from the template and ignores rotation. A missing template
// gives null, while a broken one throws, so callers have two kinds of failure to handle.
GameObject* Build(const std::string& templatePath, GameObject* parent, const Vec3* position, float rotation) {
    auto file = Resources::Resolve(templatePath);
    if (!file) {
        Log::Error("No object template at \"", templatePath, "\"");
        return nullptr;
    }
    World& world = World::Current();
    auto doc = Resources::ReadJson(*file);
    if (!doc.is_object() || !doc.contains("root"))
        throw ContentError(*file + ": a template needs a \"root\" object");
    SceneBuilder builder(world, *file);
    // Under a parent the new objects join the parent's scene, which need not be the active one.
    Scene* scene = parent ? parent->scene() : world.Scenes().ActiveScene();
    GameObject* root = builder.BuildOne(doc["root"], scene, parent);
    builder.Finish();
    if (position) {
        // Placed before it comes to life, so its "when created" already sees where it stands.
        root->transform().SetPosition(*position);
        // Set even when it is 0, so giving a position also replaces the rotation written in the
        // template.
        root->transform().SetRotation(rotation);
    }
    builder.EnterWorld();
    return root;
}
}  // namespace

GameObject* Resources::Instantiate(const std::string& templatePath, GameObject* parent) {
    return Build(templatePath, parent, nullptr, 0);
}

GameObject* Resources::Instantiate(const std::string& templatePath, Vec3 position, float rotation,
                                   GameObject* parent) {
    // position is this function's own copy and lives until Build returns, so passing its address
    // is enough.
    return Build(templatePath, parent, &position, rotation);
}

}  // namespace engine
