#pragma once
// The key-value preference store for device-wide settings and counters ("lang", "SfxVolume", ...).
// Values live in memory; the file "prefs.json" in the data folder is rewritten atomically by Save(),
// which the frame loop calls when something changed (at most once a second) and when the app pauses
// or quits.
#include <map>
#include <string>
#include <variant>

namespace engine {

class Prefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Reads the file of the current data folder, replacing what is in memory. A missing or broken file
    // gives an empty store (a broken one is logged).
    static void Load();
    static bool Save();
    static bool Dirty();
    static std::string FilePath();

private:
    using Value = std::variant<int, float, std::string>;
    static std::map<std::string, Value>& Values();
};

}  // namespace engine
