/*
 * Maps action names to member functions through one constant table and applies the chosen one to
 * the saved progress through the progress manager. One sentence of text is enough to trigger an
 * action, and an unlisted name changes nothing.
 */
#include "game/data/cheats_executor.h"

#include "engine/core/registry.h"
#include "game/data/progress_manager.h"

VR_REGISTER_COMPONENT(CheatsExecutor);

namespace {

struct Action {
    const char* name;
    void (CheatsExecutor::*run)();
};
// Knows and Run both search this table, so a row added here is enough for both. Names must match
// exactly, including case.
constexpr Action kActions[] = {{"GiveCurrency", &CheatsExecutor::GiveCurrency},
                               {"CompleteLevel", &CheatsExecutor::CompleteLevel}};

}  // namespace

void CheatsExecutor::GiveCurrency() {
    ProgressManager::Instance()->GiveCurrency("Credit", kCheatCredits);
}

void CheatsExecutor::CompleteLevel() {
    ProgressManager* progress = ProgressManager::Instance();
    if (!progress->OpenNextLevel()) progress->SetInt("Gameover", 1);
}

bool CheatsExecutor::Knows(const std::string& action) {
    for (const Action& a : kActions) {
        if (action == a.name) return true;
    }
    return false;
}

bool CheatsExecutor::Run(const std::string& action) {
    for (const Action& a : kActions) {
        if (action == a.name) {
            (this->*a.run)();
            return true;
        }
    }
    return false;
}
