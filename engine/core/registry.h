#pragma once
// Makes components by the type name written in scene and template files.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static bool Register(const std::string& typeName, Factory factory);
    static std::unique_ptr<Component> Create(const std::string& typeName);
    static bool Has(const std::string& typeName);
    static std::vector<std::string> Names();
};

}  // namespace engine

// In a component's .cpp file, at namespace scope. The engine and game libraries are linked as object
// libraries, so every registration in them runs.
#define VR_REGISTER_COMPONENT(Type)                                                                \
    static const bool kRegistered_##Type [[maybe_unused]] = ::engine::ComponentRegistry::Register( \
        Type::kTypeName, [] { return std::unique_ptr<::engine::Component>(new Type()); })
