#pragma once
// The game's version, from project(VERSION) in CMakeLists.txt.
namespace game_info {
extern const char* const kVersion;
}
