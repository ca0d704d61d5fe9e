#pragma once
// Splitting the song notation into tokens separated by whitespace or bar lines ('|').
#include <string_view>
#include <vector>

namespace synth {

std::vector<std::string_view> SplitTokens(std::string_view text);

}  // namespace synth
