#pragma once
// Splitting the song notation into whitespace-separated tokens.
#include <string_view>
#include <vector>

namespace synth {

std::vector<std::string_view> SplitTokens(std::string_view text);

}  // namespace synth
