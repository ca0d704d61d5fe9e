#pragma once
// Named operations: a component makes some of its methods callable by name, so that data (an animation
// event, say) can call them. In the component's .cpp file, at namespace scope:
//
//     VR_REGISTER_OPERATION(RoverBangController, SwithRover);
//
// registers `void SwithRover()` (public, no arguments) under the name "SwithRover" for that component
// type and the types derived from it.
#include <string>
#include <string_view>

namespace engine {

class Component;
class GameObject;

class OperationRegistry {
public:
    // Whether `component` is of the registering type; when it is and `call` is true, calls the method.
    using Caller = bool (*)(Component& component, bool call);
    static bool Register(std::string_view typeName, std::string_view operation, Caller caller);

    static bool Has(Component& component, std::string_view operation);
    // Calls the named operation on `component`, once even if its type and a base type both registered
    // it. False when the component has no such operation.
    static bool Invoke(Component& component, std::string_view operation);
    // Calls it on every component of `object` that has it; returns how many were called.
    static int InvokeOnObject(GameObject& object, std::string_view operation);
};

}  // namespace engine

#define VR_OPERATION_CONCAT_INNER(a, b) a##b
#define VR_OPERATION_CONCAT(a, b) VR_OPERATION_CONCAT_INNER(a, b)
#define VR_REGISTER_OPERATION(Type, Method)                                                      \
    static const bool VR_OPERATION_CONCAT(kOperationRegistered_, __COUNTER__) [[maybe_unused]] = \
        ::engine::OperationRegistry::Register(Type::kTypeName, #Method,                          \
                                              [](::engine::Component& c, bool call) {            \
                                                  auto* target = dynamic_cast<Type*>(&c);        \
                                                  if (!target) return false;                     \
                                                  if (call) target->Method();                    \
                                                  return true;                                   \
                                              })
