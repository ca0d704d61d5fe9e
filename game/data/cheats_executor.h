#pragma once
// What the developer cheats do.
#include <string>

#include "engine/core/component.h"

class CheatsExecutor : public engine::Component {
    VR_COMPONENT(CheatsExecutor)
public:
    static constexpr int kCheatCredits = 10000;

    // 10000 credits.
    void GiveCurrency();
    // Opens the next level; after the last one, marks the story as over ("Gameover" 1).
    void CompleteLevel();
    // Runs the operation of that name; false when there is none.
    bool Run(const std::string& action);
    static bool Knows(const std::string& action);
};
