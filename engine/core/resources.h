#pragma once
// Content files found by resource path under the asset roots: scenes ("scenes/<name>.json"), object
// templates ("Objects/Rovers/scout" -> Objects/Rovers/scout.json), data assets
// ("Settings/Levels/LevelSettings"), pictures and sounds (paths with their extension).
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/json_limits.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;

class Resources {
public:
    static void AddRoot(const std::string& folder);
    static void ClearRoots();
    static const std::vector<std::string>& Roots();

    // The file for a resource path, trying ".json" when the path has no extension of its own.
    static std::optional<std::string> Resolve(const std::string& resourcePath);
    // Content files keep within these: the deepest scene nests 14 levels, the largest is under 100 KB.
    static constexpr JsonLimits kContentJsonLimits{32u << 20, 200};
    // Parses a JSON file; a missing, malformed, too large or too deeply nested file is a ContentError
    // naming it.
    static nlohmann::json ReadJson(const std::string& file);
    // The same for text already read; `file` names it in errors.
    static nlohmann::json ParseJson(const std::string& text, const std::string& file);

    // A data asset read into a record of type T (loaded once, then shared). Missing: null and an error
    // in the log. Broken: ContentError.
    template <HasFields T>
    static std::shared_ptr<const T> Load(const std::string& resourcePath) {
        auto key = std::make_pair(std::type_index(typeid(T)), resourcePath);
        auto& cache = Cache();
        if (auto it = cache.find(key); it != cache.end())
            return std::static_pointer_cast<const T>(it->second);
        auto file = Resolve(resourcePath);
        if (!file) {
            MissingAsset(resourcePath);
            return nullptr;
        }
        auto json = ReadJson(*file);
        auto asset = std::make_shared<T>();
        LoadContext ctx;
        ctx.file = *file;
        ctx.objectPath = resourcePath;
        try {
            ReadRecord(json, *asset, ctx, "");
            for (auto& f : ctx.fixups) f();
        } catch (const nlohmann::json::exception& e) {
            ctx.Fail("", e.what());  // a value read by hand had another type or range than expected
        }
        cache[key] = asset;
        return asset;
    }
    static void ClearCache() { Cache().clear(); }

    // Creates the template's objects in the active scene (under `parent` if given) and brings them to
    // life at once. Missing: null and an error in the log. Broken: ContentError.
    static GameObject* Instantiate(const std::string& templatePath, GameObject* parent = nullptr);
    static GameObject* Instantiate(const std::string& templatePath, Vec3 position, float rotation,
                                   GameObject* parent = nullptr);
    static bool TemplateExists(const std::string& templatePath);

private:
    static void MissingAsset(const std::string& resourcePath);
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>>& Cache();
};

}  // namespace engine
