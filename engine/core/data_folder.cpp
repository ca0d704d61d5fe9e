/*
 * Keeps one process-wide folder path that starts under the temporary directory and is replaced
 * through Use, directly or by way of UsePlatformFolder. Path reads it, and CheckWritable tests it
 * by really creating a file.
 */
#include "engine/core/data_folder.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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
    // "/saves//" becomes "/saves", while "/" alone stays.
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    MakeFolders(p);
    // Adopted even when the folder could not be made; CheckWritable reports that.
    Current() = p;
}

std::optional<std::string> DataFolder::CheckWritable() {
    std::error_code ec;
    std::filesystem::create_directories(Current(), ec);
    if (ec) return ec.message();
    if (!std::filesystem::is_directory(Current(), ec)) return "it is not a folder";
    const std::string probe = Current() + "/.write-check";
    ::unlink(probe.c_str());
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
}

void DataFolder::UsePlatformFolder(const std::string& organisation, const std::string& app) {
    char* pref = SDL_GetPrefPath(organisation.c_str(), app.c_str());
    // On null the earlier path stays in force. Use copies the string, so it can be freed
    // afterwards.
    if (pref) {
        Use(pref);
        SDL_free(pref);
    }
}

}  // namespace engine
