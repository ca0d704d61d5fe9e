#pragma once
// One currency's balance in the saved progress. No bound is enforced: callers that must not overdraw
// check first.
#include <cstdint>
#include <string>

class CurrencyBalance {
public:
    std::string Id;  // the currency asset's name ("Credit")
    std::int64_t Balance = 0;

    explicit CurrencyBalance(std::string id) : Id(std::move(id)) {}

    bool operator==(const CurrencyBalance&) const = default;
};
