#include "game/data/currency_info.h"

#include <map>

#include "engine/core/resources.h"

std::shared_ptr<const CurrencyInfo> CurrencyInfo::Load(const std::string& resourcePath) {
    static std::map<std::string, std::shared_ptr<const CurrencyInfo>> loaded;
    if (auto it = loaded.find(resourcePath); it != loaded.end()) return it->second;
    // Read through the resource loader so that a missing or malformed asset is reported like any other.
    if (!engine::Resources::Load<CurrencyInfo>(resourcePath)) return nullptr;
    auto slash = resourcePath.find_last_of('/');
    auto currency = std::make_shared<const CurrencyInfo>(
        slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1));
    loaded[resourcePath] = currency;
    return currency;
}
