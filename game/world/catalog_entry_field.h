#pragma once
// A designer field that names an entry of a loaded catalog by its id ("_levelInfo": "level_1",
// "_roverInfo": "scout"). The id is kept as written and looked up in the catalog on use, so a scene
// can be loaded before the catalogs are; it reads as null when the id names no entry.
#include <string>

#include "engine/core/fields.h"

template <class Entry>
class CatalogEntryField {
public:
    CatalogEntryField() = default;
    CatalogEntryField(const Entry* entry) : _entry(entry), _resolved(true) {}

    CatalogEntryField& operator=(const Entry* entry) {
        _entry = entry;
        _resolved = true;
        return *this;
    }
    const Entry* Get() const;
    const Entry* operator->() const { return Get(); }
    operator const Entry*() const { return Get(); }
    const std::string& Id() const { return _id; }
    void SetId(std::string id) {
        _id = std::move(id);
        _entry = nullptr;
        _resolved = false;
    }

private:
    std::string _id;
    mutable const Entry* _entry = nullptr;
    mutable bool _resolved = false;
};

class LevelInfo;
class RoverInfo;
// Looked up in LevelSettings / RoverSettings.
template <>
const LevelInfo* CatalogEntryField<LevelInfo>::Get() const;
template <>
const RoverInfo* CatalogEntryField<RoverInfo>::Get() const;

template <class Entry>
struct engine::FieldCodec<CatalogEntryField<Entry>> {
    static void Read(const nlohmann::json& j, CatalogEntryField<Entry>& v, LoadContext& c,
                     const std::string& p) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) detail::WrongType(j, c, p, "a catalog id or null");
        v.SetId(j.get<std::string>());
    }
};
