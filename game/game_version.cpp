// The game's version, shown in the menus and written in the log at start.
namespace game_info {
const char* const kVersion = "0.1.0";
}
