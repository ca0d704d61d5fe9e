#pragma once
// The game's one lookup of a player-facing text: the text of a key in the loaded language.
#include <string>

class StringExtensions {
public:
    static std::string Localize(const std::string& key);
};
