/*
 * Turns one language's JSON file into a LanguageFile: the path is resolved, the JSON is read into
 * a plain record through its field list, and the record is checked and moved to the result.
 */
#include "engine/l10n/language_file.h"

#include "engine/core/fields.h"
#include "engine/core/resources.h"

namespace engine {
namespace {
struct LanguageRecord {
    std::string language;
    std::string name;
    std::map<std::string, std::string> texts;
    std::map<std::string, std::string> pictures;
    void Fields(FieldVisitor& v) {
        v("language", language);
        v("name", name);
        v("texts", texts);
        v("pictures", pictures);
    }
};
}  // namespace

std::optional<LanguageFile> LanguageFile::Read(const std::string& resourcePath, const std::string& code) {
    auto file = Resources::Resolve(resourcePath);
    if (!file) return std::nullopt;
    LanguageRecord record;
    LoadContext ctx;
    ctx.file = *file;
    ReadRecord(Resources::ReadJson(*file), record, ctx, "");
    // Catches a file copied for a new language whose "language" field was left as it was.
    if (record.language != code) {
        throw ContentError(*file + ": \"language\" is \"" + record.language + "\", but the file is for \"" +
                           code + "\"");
    }
    LanguageFile out;
    out.language = std::move(record.language);
    out.name = std::move(record.name);
    // The record's maps use the default comparison and the result's use std::less<>, so they are
    // different types and the entries are inserted instead of the map being moved.
    out.texts.insert(record.texts.begin(), record.texts.end());
    out.pictures.insert(record.pictures.begin(), record.pictures.end());
    return out;
}

}  // namespace engine
