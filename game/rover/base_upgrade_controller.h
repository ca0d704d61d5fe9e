#pragma once
// The base of the nine upgrade components. A rover template carries one component per ladder step, each
// on its own child object named after the step's id; assembly keeps the installed one active and
// switches the others off with their objects (sprites, colliders and bodies included).
#include <string>

#include "engine/core/component.h"

class BaseUpgradeController : public engine::Component {
public:
    // Prepares the component once it has been chosen.
    virtual void Init() {}
    // Deactivates the component's object and everything under it.
    virtual void Disable();
    // Activates the component's object.
    virtual void Enable();

    // The object's name: the step's id in the rover catalog and in the saved progress.
    const std::string& Id() const { return gameObject().name(); }
};
