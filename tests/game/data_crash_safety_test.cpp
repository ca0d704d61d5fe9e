// A save interrupted at any moment leaves a save file that loads: a child process saves in a loop and
// is killed at random moments.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <random>

#include "data_test_support.h"
#include "engine/core/log.h"
#include "game/data/progress_json.h"

using namespace data_test;

namespace {

class CrashSafety : public DataTest {};

TEST_F(CrashSafety, KilledWhileSavingTheFileStillLoads) {
    ProgressManager::Instance();  // the first save exists before any child starts
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child grows the record and saves it again and again until it is killed.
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
    }
}

}  // namespace
