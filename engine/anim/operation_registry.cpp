#include "engine/anim/operation_registry.h"

#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {
struct Entry {
    std::string typeName;
    OperationRegistry::Caller caller;
};
// Operation name -> every type that registered it. Built during static initialisation, read-only after.
std::map<std::string, std::vector<Entry>, std::less<>>& Table() {
    static std::map<std::string, std::vector<Entry>, std::less<>> table;
    return table;
}

const Entry* FindEntry(std::string_view operation, Component& component) {
    auto it = Table().find(operation);
    if (it == Table().end()) return nullptr;
    // The component's own type first, else the first base type that registered the name: one call
    // either way, since it is one operation (perhaps a virtual one).
    for (const Entry& e : it->second) {
        if (e.typeName == component.TypeName()) return &e;
    }
    for (const Entry& e : it->second) {
        if (e.caller(component, false)) return &e;
    }
    return nullptr;
}
}  // namespace

bool OperationRegistry::Register(std::string_view typeName, std::string_view operation, Caller caller) {
    auto& entries = Table()[std::string(operation)];
    for (const Entry& e : entries) {
        if (e.typeName == typeName) return false;  // registered twice: the first stays
    }
    entries.push_back({std::string(typeName), caller});
    return true;
}

bool OperationRegistry::Has(Component& component, std::string_view operation) {
    return FindEntry(operation, component) != nullptr;
}

bool OperationRegistry::Invoke(Component& component, std::string_view operation) {
    const Entry* entry = FindEntry(operation, component);
    return entry && entry->caller(component, true);
}

int OperationRegistry::InvokeOnObject(GameObject& object, std::string_view operation) {
    int called = 0;
    // By index: an operation may add components to the object, which moves the list.
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component* component = object.components()[i].get();
        if (component && Invoke(*component, operation)) ++called;
    }
    return called;
}

}  // namespace engine
