#pragma once
// The key-value preference store for device-wide settings and counters ("lang", "SfxVolume", ...).
// Values live in memory; the file "prefs.json" in the data folder is rewritten atomically. The frame
// loop saves with SaveSoon when something changed (at most once a second): the text is made on the
// main thread and written on a writer thread, one write at a time. Save, used when the app pauses or
// quits, also waits until the file is written.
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
    // Writes the store and waits for the file; false (and logged) when it could not be written.
    static bool Save();
    // Hands the store to the writer thread and returns at once; a write that fails is logged and
    // leaves the store dirty, so the next save tries again.
    static void SaveSoon();
    static bool Dirty();
    static std::string FilePath();

private:
    using Value = std::variant<int, float, std::string>;
    static std::map<std::string, Value>& Values();
};

}  // namespace engine
