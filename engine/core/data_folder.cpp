#include "engine/core/data_folder.h"

#include <SDL.h>
#include <filesystem>

namespace engine {
namespace {
std::string& Current() {
    static std::string path = std::filesystem::temp_directory_path().string() + "/voltrover-data";
    return path;
}
}  // namespace

bool MakeFolders(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return !ec;
}

const std::string& DataFolder::Path() {
    return Current();
}

void DataFolder::Use(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    MakeFolders(p);
    Current() = p;
}

void DataFolder::UsePlatformFolder(const std::string& organisation, const std::string& app) {
    char* pref = SDL_GetPrefPath(organisation.c_str(), app.c_str());
    if (pref) {
        Use(pref);
        SDL_free(pref);
    }
}

}  // namespace engine
