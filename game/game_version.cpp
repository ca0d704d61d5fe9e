// The game's version, shown by --version and written in the log at start.
#include "game/game_version.h"

namespace game_info {
const char* const kVersion = VR_VERSION;
}
