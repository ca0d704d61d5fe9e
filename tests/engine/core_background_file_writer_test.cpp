// Files written off the main thread: a burst of saves ends with the newest record on disk, written
// whole; a write that fails comes back as an outcome naming why; SaveSoon of the preference store
// returns before the file is written and a failed write leaves the store dirty.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "engine/core/background_file_writer.h"
#include "engine/core/data_folder.h"
#include "engine/core/file_io.h"
#include "engine/core/prefs.h"

using namespace engine;

namespace {

std::string Folder(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / ("vr-writer-test-" + std::string(name));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

TEST(BackgroundFileWriter, TheNewestRecordWinsAndFailuresComeBackAsOutcomes) {
    const std::string dir = Folder("newest");
    std::atomic<int> wakes{0};
    {
        BackgroundFileWriter writer([&] { ++wakes; });
        for (int i = 0; i <= 200; ++i) writer.Write(dir + "/sg.dat", "record " + std::to_string(i));
        writer.Write(dir + "/no/such/folder/x.dat", "lost");
        writer.Flush();
        EXPECT_EQ(ReadWholeFile(dir + "/sg.dat"), "record 200");
        const auto outcomes = writer.TakeOutcomes();
        ASSERT_EQ(outcomes.size(), 2u) << "one outcome per file: the latest";
        EXPECT_TRUE(outcomes[0].written);
        EXPECT_FALSE(outcomes[1].written);
        EXPECT_NE(outcomes[1].error.find("x.dat"), std::string::npos);
        EXPECT_FALSE(writer.HasOutcomes());
        EXPECT_GE(wakes.load(), 2);
        EXPECT_LT(wakes.load(), 200) << "records that waited were replaced, not written";
        writer.Write(dir + "/sg.dat", "on the way out");
    }  // the writer waits for its last write when it goes
    EXPECT_EQ(ReadWholeFile(dir + "/sg.dat"), "on the way out");
    EXPECT_FALSE(std::filesystem::exists(dir + "/sg.dat.tmp"));
}

TEST(BackgroundFileWriter, PreferencesSavedSoonAreWrittenAndAFailedWriteLeavesThemDirty) {
    const std::string original = DataFolder::Path();
    const std::string dir = Folder("prefs");
    DataFolder::Use(dir);
    Prefs::DeleteAll();
    Prefs::SetString("lang", "tr");
    Prefs::SaveSoon();
    EXPECT_FALSE(Prefs::Dirty());
    Prefs::Load();  // waits for the write on its way
    EXPECT_EQ(Prefs::GetString("lang"), "tr");

    std::filesystem::create_directories(dir + "/prefs.json.tmp/in-the-way");  // no temporary can be made
    Prefs::SetString("lang", "ru");
    EXPECT_FALSE(Prefs::Save());
    EXPECT_TRUE(Prefs::Dirty()) << "the next save tries again";
    std::filesystem::remove_all(dir + "/prefs.json.tmp");
    EXPECT_TRUE(Prefs::Save());
    EXPECT_FALSE(Prefs::Dirty());
    DataFolder::Use(original);
}

}  // namespace
