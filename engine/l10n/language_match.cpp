/*
 * Compares language codes in a normalised form and answers with the supported list's own spelling.
 */
#include "engine/l10n/language_match.h"

#include <cctype>
#include <string_view>

namespace engine {
namespace {
std::string Normalised(std::string_view code) {
    std::string out(code);
    // std::tolower is undefined for negative values, hence the cast to unsigned char.
    for (char& c : out) c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
std::string_view Primary(std::string_view code) {
    // Without a "-" find gives npos and the whole code is returned: "pt-br" and "pt" both give
    // "pt".
    return code.substr(0, code.find('-'));
}
}  // namespace

std::string MatchLanguage(const std::vector<std::string>& preferred,
                          const std::vector<std::string>& supported) {
    std::vector<std::string> table;
    table.reserve(supported.size());
    for (auto& s : supported) table.push_back(Normalised(s));
    for (auto& wanted : preferred) {
        const std::string code = Normalised(wanted);
        if (code.empty()) continue;
        const std::string_view primary = Primary(code);
        // table[i] belongs to supported[i]. For "es_MX" against {"en", "es-ES"}, "es-mx" fails the
        // first two passes, and the third matches on "es" and returns "es-ES".
        for (size_t i = 0; i < table.size(); ++i) {
            if (table[i] == code) return supported[i];
        }
        for (size_t i = 0; i < table.size(); ++i) {
            if (table[i] == primary) return supported[i];
        }
        for (size_t i = 0; i < table.size(); ++i) {
            if (Primary(table[i]) == primary) return supported[i];
        }
    }
    return {};
}

}  // namespace engine
