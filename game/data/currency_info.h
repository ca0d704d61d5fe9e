#pragma once
// A currency of the catalog. The asset has no fields: its id is the asset's own name, so the asset at
// "Settings/Currency/Credit" is the currency "Credit".
#include <memory>
#include <string>

#include "engine/core/fields.h"

class CurrencyInfo {
public:
    CurrencyInfo() = default;
    explicit CurrencyInfo(std::string name) : _name(std::move(name)) {}

    const std::string& Id() const { return _name; }

    // The currency asset at a resource path, named after the path's last part; loaded once. Missing:
    // null and an error in the log.
    static std::shared_ptr<const CurrencyInfo> Load(const std::string& resourcePath);

    void Fields(engine::FieldVisitor&) {}

private:
    std::string _name;
};

// Catalogs refer to a currency by its resource path ("Currency": "Settings/Currency/Credit") or null.
template <>
struct engine::FieldCodec<std::shared_ptr<const CurrencyInfo>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<const CurrencyInfo>& v, LoadContext& c,
                     const std::string& p) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) detail::WrongType(j, c, p, "a currency asset path or null");
        v = CurrencyInfo::Load(j.get<std::string>());
        if (!v) c.Fail(p, "no currency asset at \"" + j.get<std::string>() + "\"");
    }
};
