#pragma once
// The persistent per-user data folder: the platform's application data folder, unless the host was told
// to use another one (--data-dir). Paths handed out never end with a slash, so "/sg.dat" appends cleanly.
#include <optional>
#include <string>

namespace engine {

class DataFolder {
public:
    static const std::string& Path();
    // Uses the platform's folder for this organisation and app (created if missing).
    static void UsePlatformFolder(const std::string& organisation, const std::string& app);
    // Uses `path` (created if missing).
    static void Use(const std::string& path);
    // Nothing when the current folder exists (or could be made) and a file can be created in it;
    // otherwise why not.
    static std::optional<std::string> CheckWritable();
};

bool MakeFolders(const std::string& path);

}  // namespace engine
