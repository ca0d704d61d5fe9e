/*
 * Maps type names to factories in one table, which registrations fill and Create reads, giving
 * null for an unknown name.
 */
#include "engine/core/registry.h"

#include <map>

#include "engine/core/component.h"

namespace engine {
namespace {
// Built on first use, so registrations running during static initialisation find it ready,
// whichever source file comes first.
std::map<std::string, ComponentRegistry::Factory>& Table() {
    static std::map<std::string, ComponentRegistry::Factory> table;
    return table;
}
}  // namespace

bool ComponentRegistry::Register(const std::string& typeName, Factory factory) {
    // Registering a name again replaces its earlier factory.
    Table()[typeName] = std::move(factory);
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
    auto it = Table().find(typeName);
    if (it == Table().end()) return nullptr;
    return it->second();
}

bool ComponentRegistry::Has(const std::string& typeName) {
    return Table().count(typeName) > 0;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (auto& [name, factory] : Table()) names.push_back(name);
    return names;
}

}  // namespace engine
