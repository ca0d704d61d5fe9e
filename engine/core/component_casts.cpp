/*
 * Hands out the two numbers that index the answer table, class numbers per instance and query
 * numbers per process, and stores the answers.
 */
#include "engine/core/component_casts.h"

#include <atomic>

namespace engine {

std::uint32_t ComponentCasts::ClassNumber(const std::type_index& type) {
    // The size before insertion is the next free number: the third distinct class gets 2.
    auto [it, added] = _classes.try_emplace(type, static_cast<std::uint32_t>(_classes.size()));
    return it->second;
}

void ComponentCasts::Keep(std::uint32_t query, std::uint32_t classNumber, bool yes) {
    if (query >= _answers.size()) _answers.resize(query + 1);
    std::vector<Answer>& row = _answers[query];
    // Gaps become kUnknown.
    if (classNumber >= row.size()) row.resize(classNumber + 1, kUnknown);
    row[classNumber] = yes ? kYes : kNo;
}

std::uint32_t ComponentCasts::NewQueryNumber() {
    static std::atomic<std::uint32_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
