#include "engine/core/prefs.h"

#include <nlohmann/json.hpp>

#include "engine/core/background_file_writer.h"
#include "engine/core/data_folder.h"
#include "engine/core/file_io.h"
#include "engine/core/frame_profile.h"
#include "engine/core/json_limits.h"
#include "engine/core/log.h"

namespace engine {
namespace {
bool g_dirty = false;

BackgroundFileWriter& Writer() {
    static BackgroundFileWriter writer;
    return writer;
}

// Main thread: what the writer did since the last look. False when a write failed.
bool TakeOutcomes() {
    bool ok = true;
    for (const auto& outcome : Writer().TakeOutcomes()) {
        if (outcome.written) continue;
        Log::Error("Preferences not saved: ", outcome.error);
        g_dirty = true;
        ok = false;
    }
    return ok;
}

}  // namespace

std::map<std::string, Prefs::Value>& Prefs::Values() {
    static std::map<std::string, Value> values;
    return values;
}

std::string Prefs::FilePath() {
    return DataFolder::Path() + "/prefs.json";
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    auto it = Values().find(key);
    if (it == Values().end()) return defaultValue;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    auto it = Values().find(key);
    if (it == Values().end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto it = Values().find(key);
    if (it == Values().end()) return defaultValue;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
    Values()[key] = value;
    g_dirty = true;
}
void Prefs::SetFloat(const std::string& key, float value) {
    Values()[key] = value;
    g_dirty = true;
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    Values()[key] = value;
    g_dirty = true;
}
bool Prefs::HasKey(const std::string& key) {
    return Values().count(key) > 0;
}
void Prefs::DeleteKey(const std::string& key) {
    g_dirty |= Values().erase(key) > 0;
}
void Prefs::DeleteAll() {
    Values().clear();
    g_dirty = true;
}
bool Prefs::Dirty() {
    if (Writer().HasOutcomes()) TakeOutcomes();
    return g_dirty;
}

void Prefs::Load() {
    // A write on its way lands first, so the file read is the newest one.
    Writer().Flush();
    TakeOutcomes();
    Values().clear();
    g_dirty = false;
    auto text = ReadWholeFile(FilePath());
    if (!text) return;
    // Each entry keeps its kind, so an int stays an int: {"key": {"i": 3}}, {"f": 0.5}, {"s": "en"}.
    // Entries nest two deep; a crafted file far deeper or larger is as broken as one that is not JSON.
    const bool withinLimits = !CheckJsonLimits(*text, JsonLimits{1u << 20, 8});
    auto doc = withinLimits ? nlohmann::json::parse(*text, nullptr, false)
                            : nlohmann::json(nlohmann::json::value_t::discarded);
    if (doc.is_discarded() || !doc.is_object()) {
        // Kept aside like a broken save, so the next save does not overwrite what it may still hold.
        std::string error;
        if (auto kept = KeepAside(FilePath(), ".broken", &error)) {
            Log::Warning("Preferences file ", FilePath(), " is unreadable; kept as ", *kept,
                         "; starting with defaults");
        } else {
            Log::Error("Preferences file ", FilePath(), " is unreadable and could not be kept: ", error);
        }
        return;
    }
    for (auto& [key, entry] : doc.items()) {
        if (!entry.is_object()) continue;
        if (entry.contains("i") && entry["i"].is_number_integer())
            Values()[key] = entry["i"].get<int>();
        else if (entry.contains("f") && entry["f"].is_number())
            Values()[key] = entry["f"].get<float>();
        else if (entry.contains("s") && entry["s"].is_string())
            Values()[key] = entry["s"].get<std::string>();
    }
}

bool Prefs::Save() {
    SaveSoon();
    Writer().Flush();
    return TakeOutcomes();
}

void Prefs::SaveSoon() {
    ProfileScope profile(ProfilePhase::Save);
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, value] : Values()) {
        if (auto* i = std::get_if<int>(&value))
            doc[key] = {{"i", *i}};
        else if (auto* f = std::get_if<float>(&value))
            doc[key] = {{"f", *f}};
        else
            doc[key] = {{"s", std::get<std::string>(value)}};
    }
    Writer().Write(FilePath(), doc.dump(1));
    g_dirty = false;
}

}  // namespace engine
