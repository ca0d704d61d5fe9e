#pragma once
// One cheat of the developer cheat menu: its key (an SDL key name such as "F5"), what it does (an
// operation of the CheatsExecutor beside the menu) and its line in the help box.
#include <string>

#include "engine/core/fields.h"

struct CheatItem {
    std::string Key;
    std::string ActionToDo;
    std::string Description;

    void Fields(engine::FieldVisitor& v) {
        v("Key", Key);
        v("ActionToDo", ActionToDo);
        v("Description", Description);
    }
};
