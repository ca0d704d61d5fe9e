/*
 * Holds the loaded language and answers look-ups by key from it. The state sits in one static
 * Table: the manifest is read on first need and gives the supported codes, Load swaps a whole
 * language in, and Text and Picture go through Lookup, which loads a language itself if none is
 * there. UseFolder resets the table, so the next call reads the manifest of the new folder.
 * MissingKeys works beside this, reading the files again without touching the loaded language.
 */
#include "engine/l10n/localization.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/l10n/language_file.h"
#include "engine/l10n/language_match.h"
#include "engine/platform/device.h"

namespace engine {
namespace {

struct ManifestRecord {
    std::string defaultLanguage = "en";
    std::vector<std::string> languages;
    void Fields(FieldVisitor& v) {
        v("default", defaultLanguage);
        v("languages", languages);
    }
};

struct Table {
    std::string folder = "localization";
    bool manifestRead = false;
    std::vector<std::string> languages;
    std::string defaultLanguage;
    std::optional<LanguageFile> loaded;
    std::set<std::string, std::less<>> warned;  // keys already reported missing in the loaded language
    Event<const std::string&> changed;
};

Table& T() {
    static Table table;
    return table;
}

// Look-ups return references, so a miss needs a string that outlives the call.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

std::string FileOf(const std::string& code) {
    return T().folder + "/" + code;
}

void ReadManifest() {
    Table& t = T();
    if (t.manifestRead) return;
    // Set before the file is looked for, so a missing list is logged once and not at every
    // look-up. UseFolder clears it again.
    t.manifestRead = true;
    const std::string path = t.folder + "/languages";
    auto file = Resources::Resolve(path);
    if (!file) {
        Log::Error("Localization: no language list at \"", path, "\"");
        return;
    }
    ManifestRecord record;
    LoadContext ctx;
    ctx.file = *file;
    ReadRecord(Resources::ReadJson(*file), record, ctx, "");
    // Codes are kept in the manifest's order, which matters to MatchLanguage: the first of several
    // regional variants wins.
    for (auto& code : record.languages) {
        if (Resources::Resolve(FileOf(code)))
            t.languages.push_back(code);
        else
            Log::Warning("Localization: \"", code, "\" is listed but has no file \"", FileOf(code),
                         ".json\"");
    }
    t.defaultLanguage = record.defaultLanguage;
    if (!t.defaultLanguage.empty() &&
        std::find(t.languages.begin(), t.languages.end(), t.defaultLanguage) == t.languages.end()) {
        // Only reported: the code stays as the default, and Load will refuse it.
        Log::Error("Localization: the default language \"", t.defaultLanguage, "\" is not supported");
    }
}

// A look-up before any Load: the app has not chosen yet (a scene started directly, a test).
void EnsureLoaded() {
    if (T().loaded) return;
    std::string code = Localization::DeviceLanguage();
    // None of the device's languages fits the table, so the manifest's default is tried. If
    // nothing can be loaded, the table stays empty and the next look-up tries again.
    if (code.empty()) code = Localization::DefaultLanguage();
    if (!code.empty()) Localization::Load(code);
}

using Entries = std::map<std::string, std::string, std::less<>>;

// The member pointer picks texts or pictures, so both kinds share the loading, the search and the
// warning.
const std::string& Lookup(Entries LanguageFile::*entries, std::string_view key, const char* kind) {
    EnsureLoaded();
    Table& t = T();
    if (!t.loaded) return Empty();
    const auto& map = (*t.loaded).*entries;
    if (auto it = map.find(key); it != map.end()) return it->second;
    // Searched by string_view first, so a std::string is built only the first time a key is
    // missed.
    if (t.warned.find(key) == t.warned.end()) {
        t.warned.emplace(key);
        Log::Warning("Localization: no ", kind, " \"", key, "\" in \"", t.loaded->language, "\"");
    }
    return Empty();
}

}  // namespace

// Listeners of LanguageChanged stay subscribed but are not told here; they hear from the next
// successful Load. References handed out by Text and Picture end with this call.
void Localization::UseFolder(const std::string& folder) {
    Table& t = T();
    t.folder = folder;
    t.manifestRead = false;
    t.languages.clear();
    t.defaultLanguage.clear();
    t.loaded.reset();
    t.warned.clear();
}

const std::vector<std::string>& Localization::Languages() {
    ReadManifest();
    return T().languages;
}

// The comparison is exact: "pt-br" does not find "pt-BR". DeviceLanguage avoids this by returning
// the code as the manifest spells it.
bool Localization::IsSupported(std::string_view code) {
    const auto& list = Languages();
    return std::find(list.begin(), list.end(), code) != list.end();
}

const std::string& Localization::DefaultLanguage() {
    ReadManifest();
    return T().defaultLanguage;
}

std::string Localization::DeviceLanguage() {
    return MatchLanguage(Device::PreferredLanguages(), Languages());
}

bool Localization::Load(const std::string& code) {
    Table& t = T();
    if (!IsSupported(code)) {
        Log::Warning("Localization: \"", code, "\" is not supported; \"",
                     t.loaded ? t.loaded->language : std::string("nothing"), "\" stays loaded");
        return false;
    }
    // Read into a local first, so a missing file or a ContentError leaves the loaded language as
    // it was.
    auto language = LanguageFile::Read(FileOf(code), code);
    if (!language) {
        Log::Error("Localization: the file of \"", code, "\" has gone");
        return false;
    }
    t.loaded = std::move(language);
    t.warned.clear();
    Log::Info("Localization: ", code, " loaded");
    // Raised last, so a listener that calls Text already gets the new language and a fresh set of
    // warnings.
    t.changed.Invoke(code);
    return true;
}

const std::string& Localization::LoadedCode() {
    return T().loaded ? T().loaded->language : Empty();
}
const std::string& Localization::LoadedName() {
    return T().loaded ? T().loaded->name : Empty();
}

const std::string& Localization::Text(std::string_view key) {
    return Lookup(&LanguageFile::texts, key, "text");
}
const std::string& Localization::Picture(std::string_view key) {
    return Lookup(&LanguageFile::pictures, key, "picture");
}

// Gathers the union of keys over all languages, then lists what each one lacks. If "en" has Play
// and Quit and "de" has only Play, the result is one entry, "de" lacking Quit. Texts come before
// pictures, then languages in manifest order, then keys in sorted order.
std::vector<MissingKey> Localization::MissingKeys() {
    std::vector<LanguageFile> files;
    for (auto& code : Languages()) {
        if (auto f = LanguageFile::Read(FileOf(code), code)) files.push_back(std::move(*f));
    }
    std::vector<MissingKey> missing;
    for (bool picture : {false, true}) {
        // The return type is spelled out to give a reference; a plain auto would copy the map at
        // each call.
        auto entries = [picture](const LanguageFile& f) -> const auto& {
            return picture ? f.pictures : f.texts;
        };
        std::set<std::string, std::less<>> all;
        for (auto& f : files) {
            for (auto& [key, value] : entries(f)) all.insert(key);
        }
        for (auto& f : files) {
            for (auto& key : all) {
                if (!entries(f).contains(key)) missing.push_back({f.language, key, picture});
            }
        }
    }
    return missing;
}

Event<const std::string&>& Localization::LanguageChanged() {
    return T().changed;
}

}  // namespace engine
