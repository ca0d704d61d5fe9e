// The preference store persists typed values; its file is replaced atomically.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>

#include "engine/core/data_folder.h"
#include "engine/core/file_io.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"

using namespace engine;

namespace {

TEST(Prefs, TypedValuesSurviveAReload) {
    Prefs::DeleteAll();
    Prefs::SetInt("AppStatSessionsCount", 3);
    Prefs::SetFloat("MusicVolume", 0.5f);
    Prefs::SetString("lang", "pt-BR");
    ASSERT_TRUE(Prefs::Save());
    // Changed in memory only and not saved. Load replaces the memory with the file, so 3 comes
    // back and the store is no longer dirty.
    Prefs::SetInt("AppStatSessionsCount", 99);
    Prefs::Load();
    EXPECT_EQ(Prefs::GetInt("AppStatSessionsCount"), 3);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("MusicVolume", 1), 0.5f);
    EXPECT_EQ(Prefs::GetString("lang", "none"), "pt-BR");
    EXPECT_EQ(Prefs::GetString("missing", "none"), "none");
    EXPECT_EQ(Prefs::GetInt("lang", -1), -1);  // another kind reads as the default
    EXPECT_FALSE(Prefs::Dirty());
}

TEST(Prefs, BrokenFileGivesDefaults) {
    // Written straight over the store's own file. Load must cope with text that does not parse,
    // and the getter then returns the default it was given, 7.
    ASSERT_TRUE(WriteFileAtomically(Prefs::FilePath(), "{not json"));
    Prefs::Load();
    EXPECT_EQ(Prefs::GetInt("AppStatSessionsCount", 7), 7);
}

TEST(AtomicWrite, FailedWriteKeepsTheOldFile) {
    std::string path = DataFolder::Path() + "/atomic.txt";
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(DataFolder::Path() + "/no/such/folder/x.txt", "new", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(*ReadWholeFile(path), "old");
}

TEST(AtomicWrite, KilledWriterLeavesOldOrNewNeverHalf) {
    std::string path = DataFolder::Path() + "/killed.txt";
    // Each text is one letter repeated, so a cut-off or mixed file equals neither of them.
    const std::string a(200000, 'a'), b(200000, 'b');
    ASSERT_TRUE(WriteFileAtomically(path, a));
    for (int round = 0; round < 20; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it cannot run on into the rest of the test. It
            // begins with b, as the file already holds a.
            for (int i = 0;; ++i) WriteFileAtomically(path, i % 2 ? a : b);
        }
        // Between 500 and 5499 microseconds, so that the kill lands at a different point of the
        // writing in each round.
        usleep(static_cast<useconds_t>(500 + Random::Range(0, 5000)));
        kill(child, SIGKILL);
        // Waits until the child is really gone, so nothing writes while the file is read, and no
        // dead process is left behind.
        waitpid(child, nullptr, 0);
        auto text = ReadWholeFile(path);
        ASSERT_TRUE(text.has_value());
        EXPECT_TRUE(*text == a || *text == b) << "round " << round << " size " << text->size();
    }
}

TEST(Random, RangesAndSeeding) {
    Random::Seed(42);
    float first = Random::Range(0.0f, 1.0f);
    Random::Seed(42);
    EXPECT_FLOAT_EQ(Random::Range(0.0f, 1.0f), first);
    for (int i = 0; i < 2000; ++i) {
        // Whole-number ranges leave out the upper end, giving 0, 1 or 2 here, while the float
        // range may return either end.
        int v = Random::Range(0, 3);
        EXPECT_TRUE(v >= 0 && v < 3);
        float f = Random::Range(-1.0f, 1.0f);
        EXPECT_TRUE(f >= -1.0f && f <= 1.0f);
    }
    // An empty range returns its lower end.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
