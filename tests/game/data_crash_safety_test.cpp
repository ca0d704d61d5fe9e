// A save interrupted at any moment leaves a save file that loads: a child process saves in a loop and
// is killed at random moments, 200 times (VR_KILL_ROUNDS=1000 for the long run). After every kill the
// next start loads what was kept, keeps nothing aside as broken, and never goes back in credits.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "data_test_support.h"
#include "engine/core/log.h"
#include "game/data/progress_json.h"

using namespace data_test;

namespace {

class CrashSafety : public DataTest {};

int Rounds() {
    const char* wanted = std::getenv("VR_KILL_ROUNDS");
    return wanted ? std::max(1, std::atoi(wanted)) : 200;
}

TEST_F(CrashSafety, KilledWhileSavingTheFileStillLoads) {
    // The first save exists before any child starts, and no write is on its way when a child forks.
    ProgressManager::Instance()->FlushSaves();
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    std::int64_t lastBalance = 0;
    const int rounds = Rounds();
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child grows the record and saves it again and again until it is killed; its writer
            // thread writes the newest record each time it is ready for the next.
            ProgressManager* pm = ProgressManager::Instance();
            for (int k = 0;; ++k) {
                pm->SetString("key" + std::to_string(k % 500),
                              std::string(static_cast<size_t>(k % 300), 'x'));
                pm->GiveCurrency("Credit", 1);
            }
        }
        usleep(static_cast<useconds_t>(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        const std::string text = ReadFile("/sg.dat");
        std::optional<Progress> loaded;
        ASSERT_NO_THROW(loaded = ProgressJson::Read(text)) << text.size() << " bytes";
        ASSERT_TRUE(loaded.has_value());
        // The next start loads the kept state itself: nothing is set aside as broken, nothing is lost.
        Restart();
        const std::int64_t balance = ProgressManager::Instance()->GetCurrencyBalance("Credit");
        ASSERT_FALSE(std::filesystem::exists(PathOf("/sg.dat.broken")));
        ASSERT_GE(balance, lastBalance);
        lastBalance = balance;
    }
}

}  // namespace
