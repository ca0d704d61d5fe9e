// Fuzz target: the scene and template loader, text to objects. Any text either builds its objects or
// ends in one ContentError; nothing else may escape, crash or hang. The input is built as a scene
// ("objects") and, when it has a "root", as a template; the template "Objects/Fuzz/self" includes
// itself, so inclusion and its cycle check are reached.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/resources.h"
#include "engine/core/scene_builder.h"
#include "engine/core/world.h"

namespace {

void AddFuzzTemplates() {
    const std::string root = std::filesystem::temp_directory_path().string() + "/voltrover-scene-fuzz";
    std::filesystem::create_directories(root + "/Objects/Fuzz");
    std::ofstream(root + "/Objects/Fuzz/self.json")
        << R"({"root":{"name":"Self","children":[{"template":"Objects/Fuzz/self"}]}})";
    std::ofstream(root + "/Objects/Fuzz/box.json") << R"({"root":{"name":"Box","position":[1,2]}})";
    engine::Resources::AddRoot(root);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    AddFuzzTemplates();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    nlohmann::json doc;
    try {
        doc = engine::Resources::ParseJson(text, "fuzz.json");
    } catch (const engine::ContentError&) {
        return 0;
    }
    engine::World world;
    try {
        engine::SceneBuilder scene(world, "fuzz.json");
        if (doc.is_object() && doc.contains("objects")) scene.BuildAll(doc["objects"], nullptr, nullptr);
        scene.Finish();
    } catch (const engine::ContentError&) {
    }
    try {
        engine::SceneBuilder templ(world, "fuzz.json");
        if (doc.is_object() && doc.contains("root")) templ.BuildOne(doc["root"], nullptr, nullptr);
        templ.Finish();
    } catch (const engine::ContentError&) {
    }
    return 0;
}
