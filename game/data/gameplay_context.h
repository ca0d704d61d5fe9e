#pragma once
// Carries the player's choice of rover and level from the menus into the level scene. Both choices are
// remembered in the save file ("GameplayContextCarId", "GameplayContextLevelId"), so the menus show the
// same rover and level after the app restarts. The live context belongs to the running world, which
// keeps it across scene changes; a new world starts without one.

class LevelInfo;
class RoverInfo;

class GameplayContext {
public:
    static constexpr const char* kCarIdKey = "GameplayContextCarId";
    static constexpr const char* kLevelIdKey = "GameplayContextLevelId";

    // True once any context was made in this world: the player came through the menus (or a level made
    // one itself).
    static bool IsInitialized();

    // The live context; made on first use with the saved selections.
    static GameplayContext* Instance();
    // Makes a context with these selections the live one (a level scene started on its own).
    static void Init(const RoverInfo* roverInfo, const LevelInfo* levelInfo);

    // Drops the live context, so that the next Instance reads the saved selections again (after the
    // save data was replaced). IsInitialized stays as it is.
    static void Reset();

    GameplayContext(const RoverInfo* selectedRover, const LevelInfo* selectedLevel);

    const RoverInfo* SelectedRover() const { return _selectedRover; }
    // Remembers the rover's id in the save data (an empty id for none).
    void SetSelectedRover(const RoverInfo* rover);
    const LevelInfo* SelectedLevel() const { return _selectedLevel; }
    void SetSelectedLevel(const LevelInfo* level);

private:
    GameplayContext();

    // Entries of the loaded catalogs, which live as long as the app.
    const RoverInfo* _selectedRover = nullptr;
    const LevelInfo* _selectedLevel = nullptr;
};
