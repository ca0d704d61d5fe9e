/*
 * Keeps the journal in one function-local static, built on first use, and searches it by exact
 * match.
 */
#include "support/spy_component.h"

#include <algorithm>

VR_REGISTER_COMPONENT(Spy);

std::vector<std::string>& SpyJournal::Lines() {
    static std::vector<std::string> lines;
    return lines;
}

int SpyJournal::Count(const std::string& line) {
    return static_cast<int>(std::count(Lines().begin(), Lines().end(), line));
}

int SpyJournal::IndexOf(const std::string& line) {
    auto it = std::find(Lines().begin(), Lines().end(), line);
    // The -1 for an absent line sorts before every real index.
    return it == Lines().end() ? -1 : static_cast<int>(it - Lines().begin());
}
