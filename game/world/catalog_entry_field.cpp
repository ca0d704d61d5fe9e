/*
 * Looks an id up in the level or rover catalog when read and remembers only an entry that was
 * found, so an unknown id is searched for again at each read.
 */
#include "game/world/catalog_entry_field.h"

#include "game/data/level_settings.h"
#include "game/data/rover_settings.h"

template <>
const LevelInfo* CatalogEntryField<LevelInfo>::Get() const {
    // An entry assigned directly, even null, already counts as resolved and skips the lookup.
    if (!_resolved) {
        const LevelSettings* levels = LevelSettings::Instance();
        _entry = levels ? levels->GetLevelInfoById(_id) : nullptr;
        _resolved = _entry != nullptr;  // a catalog that is not there yet is asked again next time
    }
    return _entry;
}

template <>
const RoverInfo* CatalogEntryField<RoverInfo>::Get() const {
    if (!_resolved) {
        const RoverSettings* rovers = RoverSettings::Instance();
        _entry = rovers ? rovers->GetRoverInfoById(_id) : nullptr;
        _resolved = _entry != nullptr;
    }
    return _entry;
}
