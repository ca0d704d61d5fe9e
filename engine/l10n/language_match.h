#pragma once
// Picks the table's language for a device's preferred languages.
#include <string>
#include <vector>

namespace engine {

// For each preferred language in order: a supported code equal to it (ignoring case, "_" read as "-"),
// else one equal to its primary subtag ("pt-PT" -> "pt", "es-MX" -> "es"), else the first supported
// code with the same primary subtag ("es-MX" -> "es-ES" when there is no plain "es"). Empty when none
// fits.
std::string MatchLanguage(const std::vector<std::string>& preferred,
                          const std::vector<std::string>& supported);

}  // namespace engine
