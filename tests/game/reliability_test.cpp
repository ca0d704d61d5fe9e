// What an unlucky player or a hostile file can do to the game, one row each: a save that cannot be
// written, crafted saves and preferences, broken content of every kind, a routine that throws, and
// automation input that must be refused. Each row names what the player (or the tester) would see.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/data_folder.h"
#include "engine/core/fields.h"
#include "engine/core/file_io.h"
#include "engine/core/prefs.h"
#include "engine/core/resources.h"
#include "engine/host/host.h"
#include "engine/host/host_options.h"
#include "engine/host/script.h"
#include "engine/l10n/localization.h"
#include "engine/ui/text.h"
#include "game/data/progress_json.h"
#include "game/data/rover_info.h"
#include "game/hud/ui_result_window_controller.h"
#include "game/popups/ui_popup_manager.h"
#include "game/rover/rover_controller.h"
#include "game/shell/scene_loader.h"
#include "tests/game/data_test_support.h"
#include "tests/game/popups_test_support.h"
#include "tests/support/run_game.h"

namespace {

namespace fs = std::filesystem;

// Puts the engine and the game through failures and checks what comes out: a ContentError, a text
// on screen, a copy kept on disk, or an exit code. The in-process tests write files into the
// fixture's data folder, then have ProgressManager, Prefs or a ContentRoot read them. Failures
// raised on the writer's thread or inside a routine surface while frames go by, so those tests
// step the world until something shows. The checks of a whole run call RunHost directly or in a
// child process and compare its exit code. The two tables of cases are data: a new row becomes a
// new test without new code.
std::string Nested(int depth, const std::string& inner) {
    return std::string(static_cast<size_t>(depth), '[') + inner +
           std::string(static_cast<size_t>(depth), ']');
}

// A content root of this test's own, after the game's, holding files whose names no other root has.
class ContentRoot {
public:
    // The folder is made before it is registered. The class has no step that takes the root away
    // again, so a root outlives the object as far as this code goes, which is why the files put
    // here need names of their own, such as those starting with rel_.
    explicit ContentRoot(const std::string& folder) : _folder(folder) {
        fs::create_directories(folder);
        engine::Resources::AddRoot(folder);
    }
    // The path is relative to the root and may name folders that do not exist yet. An ofstream
    // creates no folders, so the parents are made first.
    void Write(const std::string& path, const std::string& text) const {
        fs::create_directories(fs::path(_folder + "/" + path).parent_path());
        // The stream is a temporary that closes at the end of this statement, so the whole text
        // has reached the file before a test loads it.
        std::ofstream(_folder + "/" + path, std::ios::binary) << text;
    }
    const std::string& Folder() const { return _folder; }

private:
    std::string _folder;
};

// ---------------------------------------------------------------------- 1. a failed save reaches the player

class SaveFailureTest : public popups_test::PopupTest {
protected:
    // A folder where the save file should be: the file can never replace it (even for root).
    void BlockSaveFile() {
        // Flushed first, so that no save still on its way to the writer's thread puts a file back
        // between the removal and the new folder.
        FlushSaves();
        fs::remove(PathOf("/sg.dat"));
        // The inner folder keeps the outer one from being empty, so neither renaming a file over
        // it nor a plain remove clears the way. A test that wants saving to work again has to use
        // remove_all.
        fs::create_directories(PathOf("/sg.dat") + "/in-the-way");
    }
    // Saves are written on another thread and their outcome comes back through the main-thread queue:
    // frames go by (as in the game) until `told` holds, or a few seconds have passed.
    void FramesUntil(const std::function<bool()>& told) {
        // The condition is tested before each frame, so nothing is stepped when it already holds.
        // 3000 rounds of at least 1 ms make a limit of three seconds or more. Running out of
        // rounds is not reported here: the caller has to check its condition again afterwards.
        for (int i = 0; i < 3000 && !told(); ++i) {
            // Real time has to pass for the writer's thread to finish. Without the sleep the 3000
            // frames could be over before the write has even failed.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            world().Step(1.0f / 60.0f);
        }
    }
};

// Follows one failure through its whole life: the write fails, the problem text appears in
// SaveProblem and in the popup, the path is cleared, and the next successful save empties the
// problem again.
TEST_F(SaveFailureTest, AFailedSaveShowsTheMessagePopupAndTheNextSavePointTriesAgain) {
    UIPopupManager* popups = LoadMenu();
    BlockSaveFile();
    ProgressManager* progress = ProgressManager::Instance();
    progress->GiveCurrency("Credit", 100);  // a save point, and its write fails on the writer's thread
    FramesUntil([&] { return !progress->SaveProblem().empty(); });
    ASSERT_FALSE(progress->SaveProblem().empty());
    UIPopupController* popup = popups->MessagePopup();
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_EQ(TextOf(popup, "Title"), "Progress not saved");
    EXPECT_NE(TextOf(popup, "Message").find("could not be saved"), std::string::npos);
    // The popup has to carry the stored reason word for word, in addition to the general sentence
    // checked above.
    EXPECT_NE(TextOf(popup, "Message").find(progress->SaveProblem()), std::string::npos);

    // remove_all is needed here because BlockSaveFile left a folder with another one inside it.
    fs::remove_all(PathOf("/sg.dat"));
    progress->GiveCurrency("Credit", 200);  // the next save point
    FramesUntil([&] { return progress->SaveProblem().empty(); });
    EXPECT_TRUE(progress->SaveProblem().empty());
    // 100 credits came with the failed save and 200 with the good one. Finding 300 on disk shows
    // that the first gift stayed in memory and was written along with the second.
    EXPECT_NE(ReadFile("/sg.dat").find("\"Balance\":300"), std::string::npos);
}

// The failure happens while nothing can show it, so it has to wait in SaveProblem until a scene
// with a popup manager is loaded. Loading the menu before the flush would test the ordinary case
// instead.
TEST_F(SaveFailureTest, AFailureInASceneWithoutPopupsIsShownInTheNextSceneWithThem) {
    BlockSaveFile();
    ProgressManager* progress = ProgressManager::Instance();  // no scene, no popups yet
    // After the flush the outcome is expected at once, with no frame stepped in between, which is
    // why the check below needs no waiting loop.
    progress->FlushSaves();  // the start-up save is done long before the splash is over
    ASSERT_FALSE(progress->SaveProblem().empty());
    UIPopupManager* popups = LoadMenu();
    EXPECT_TRUE(popups->MessagePopup()->gameObject().activeSelf());
    EXPECT_EQ(TextOf(popups->MessagePopup(), "Title"), "Progress not saved");
}

TEST_F(SaveFailureTest, TheResultWindowSaysTheCreditsWereNotSaved) {
    world().Scenes().LoadSceneNow("Level_Desert");
    // The progress manager is started before the path is blocked, so its start-up save is out of
    // the way and the failure seen below belongs to a later save.
    ProgressManager::Instance();
    BlockSaveFile();
    auto* result = engine::GameObject::Find("Windows")
                       ->FindChild("ResultWindow")
                       ->GetComponent<UIResultWindowController>();
    result->Show(200, 250, GameResult::LevelComplete);
    engine::GameObject* tip = result->gameObject().FindChild("Inner/Tip");
    FramesUntil([&] { return tip->activeSelf(); });  // the window is open when the failure comes back
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_EQ(tip->GetComponent<engine::Text>()->text,
              "Your progress could not be saved: these credits are lost when the game ends.");
}

// ------------------------------------------------- 2 and 6. crafted saves and kept copies

class KeptFilesTest : public data_test::DataTest {};

// The broken text has to survive unchanged in the kept copy, while the game goes on with a fresh
// record and writes a readable save in the old place.
TEST_F(KeptFilesTest, ADeeplyNestedSaveIsKeptAsideAndANewRecordUsed) {
    // The deep part sits under a key called Unknown and the text is otherwise well formed, so
    // depth alone must be enough to refuse it. CurrentLevel follows it, which lets the test see
    // that nothing was taken over from a half-read file.
    const std::string crafted = "{\"Unknown\":" + Nested(200000, "") + ",\"CurrentLevel\":\"x\"}";
    EXPECT_THROW(ProgressJson::Read(crafted), ProgressJsonError);
    // 5u << 20 is 5,242,880 spaces before a valid empty object. JSON allows leading blanks, so
    // size is the one reason left to refuse it.
    EXPECT_THROW(ProgressJson::Read(std::string(5u << 20, ' ') + "{}"), ProgressJsonError);  // too large
    WriteFile("/sg.dat", crafted);
    ProgressManager* progress = ProgressManager::Instance();
    EXPECT_FALSE(progress->CurrentProgress().CurrentLevel.has_value());
    EXPECT_EQ(ReadFile("/sg.dat.broken"), crafted);
    EXPECT_TRUE(ProgressJson::Read(ReadFile("/sg.dat")).has_value());
}

// Kept copies are numbered instead of overwritten: the first is .broken and the next .broken.2.
// The first one is the likeliest to hold the player's real progress, so later breakage must not
// push it out.
TEST_F(KeptFilesTest, ASecondBrokenSaveDoesNotReplaceTheFirstKeptOne) {
    WriteFile("/sg.dat", "{broken one");
    ProgressManager::Instance();
    // The restart stands for a second launch, in which the progress manager reads the disk anew.
    // The second broken text is written after it, so nothing done while restarting can replace
    // that text.
    Restart();
    WriteFile("/sg.dat", "{broken two");
    ProgressManager::Instance();
    EXPECT_EQ(ReadFile("/sg.dat.broken"), "{broken one");
    EXPECT_EQ(ReadFile("/sg.dat.broken.2"), "{broken two");
}

// The text stops two closing braces short. Setting a value and saving afterwards writes a new
// file, and the kept copy must still hold the cut-off text and not the new contents.
TEST_F(KeptFilesTest, ABrokenPreferencesFileIsKeptAside) {
    WriteFile("/prefs.json", "{\"lang\": {\"s\": \"ru\"");
    engine::Prefs::Load();
    engine::Prefs::SetString("lang", "en");
    engine::Prefs::Save();
    EXPECT_EQ(ReadFile("/prefs.json.broken"), "{\"lang\": {\"s\": \"ru\"");
    WriteFile("/prefs.json", Nested(100000, ""));
    engine::Prefs::Load();  // far too deep: as broken as a cut-off file
    // The copy from the first half of the test is still there, so this one gets the number 2, the
    // same naming as for saves.
    EXPECT_EQ(ReadFile("/prefs.json.broken.2"), Nested(100000, ""));
}

// The link has the name of the save's temporary file and points at another file. Opening that name
// for writing in the ordinary way would follow the link and overwrite the target, so the untouched
// text proves that the link itself was dealt with.
TEST_F(KeptFilesTest, APlantedTemporaryLinkIsNotFollowed) {
    const std::string target = PathOf("/victim.txt");
    WriteFile("/victim.txt", "keep me");
    ASSERT_EQ(::symlink(target.c_str(), PathOf("/sg.dat.tmp").c_str()), 0);
    ProgressManager::Instance()->Sync();
    EXPECT_EQ(ReadFile("/victim.txt"), "keep me");
    EXPECT_TRUE(ProgressJson::Read(ReadFile("/sg.dat")).has_value());
    // lstat looks at the name itself, where stat would follow a link and report on its target. A
    // result other than 0 means that nothing is left under that name.
    struct stat st {};
    EXPECT_NE(::lstat(PathOf("/sg.dat.tmp").c_str(), &st), 0);  // no temporary left behind
}

// ------------------------------------------- 3. every content error is one line with file, object, field

struct ContentCase {
    // Also becomes the end of the test's name, so it may hold letters, digits and underscores but
    // no blanks.
    const char* name;
    // Pairs of a path below the content root and the text to write there.
    std::vector<std::pair<std::string, std::string>> files;
    std::string load;  // "scene:NAME", "template:PATH" or "catalog:PATH"
    // Parts that must all occur in the one error message, in whatever order.
    std::vector<std::string> mentions;
};

// Lets the test framework print a case by its name. Without it the framework falls back to dumping
// the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ContentCase& c) {
    return out << c.name;
}

// A record with one float and one int, so the catalog cases can exercise both number conversions
// without leaning on one of the game's own records. The keys in the case files must match the
// names given in Fields.
struct ProbeRecord {
    float Speed = 0;
    int Count = 0;
    void Fields(engine::FieldVisitor& v) {
        v("Speed", Speed);
        v("Count", Count);
    }
};

class ContentErrorTest : public data_test::DataTest, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(ContentErrorTest, IsOneContentErrorNamingFileObjectAndField) {
    const ContentCase& c = GetParam();
    ContentRoot root(PathOf("/content"));
    for (auto& [path, text] : c.files) root.Write(path, text);
    std::string message;
    try {
        // Cuts the text at its first colon: "scene:rel_name" leaves "rel_name". The rfind calls
        // with position 0 below are tests for a prefix, so one of the three loads runs for each
        // case.
        const std::string what = c.load.substr(c.load.find(':') + 1);
        if (c.load.rfind("scene:", 0) == 0) world().Scenes().LoadSceneNow(what);
        if (c.load.rfind("template:", 0) == 0) engine::Resources::Instantiate(what);
        if (c.load.rfind("catalog:", 0) == 0) engine::Resources::Load<ProbeRecord>(what);
        // Reached when the load returned normally, or when a case has a prefix that none of the
        // three tests knows. An exception of another type is not caught here and fails the test
        // too.
        FAIL() << "no error";
    } catch (const engine::ContentError& e) {
        message = e.what();
    }
    for (const std::string& part : c.mentions) EXPECT_NE(message.find(part), std::string::npos) << message;
}

// Opens 20000 objects, each inside the children of the one before, puts an empty object in the
// middle and closes them all again. The result is well-formed JSON, so depth is the one thing
// wrong with it.
const std::string kDeepChildren = [] {
    std::string s;
    for (int i = 0; i < 20000; ++i) s += "{\"name\":\"n\",\"children\":[";
    s += "{}";
    for (int i = 0; i < 20000; ++i) s += "]}";
    return "{\"objects\":[" + s + "]}";
}();

INSTANTIATE_TEST_SUITE_P(
    Reliability, ContentErrorTest,
    ::testing::Values(
        ContentCase{"name_a_number",
                    {{"scenes/rel_name.json", R"({"objects":[{"name":"Box","children":[{"name":5}]}]})"}},
                    "scene:rel_name",
                    {"rel_name.json", "object \"Box/GameObject\"", "field \"name\"", "expected a string"}},
        ContentCase{"number_beyond_double_in_scene",
                    {{"scenes/rel_huge.json", "{\"objects\":[\n{\"name\":\"Box\",\"position\":[1e999,0]}]}"}},
                    "scene:rel_huge",
                    {"rel_huge.json", "line 2", "field \"position\"", "1e999"}},
        ContentCase{"number_beyond_double_in_template",
                    {{"Objects/RelTest/huge.json", R"({"root":{"name":"Box","rotation":-1e999}})"}},
                    "template:Objects/RelTest/huge",
                    {"huge.json", "field \"rotation\"", "1e999"}},
        ContentCase{"number_beyond_double_in_catalog",
                    {{"Settings/RelTest/huge.json", R"({"Speed":1e999})"}},
                    "catalog:Settings/RelTest/huge",
                    {"huge.json", "field \"Speed\"", "1e999"}},
        ContentCase{"number_beyond_float_in_catalog",
                    {{"Settings/RelTest/big.json", R"({"Speed":1e300})"}},
                    "catalog:Settings/RelTest/big",
                    {"big.json", "Settings/RelTest/big", "field \"Speed\"", "out of range"}},
        ContentCase{"whole_number_beyond_int",
                    {{"Settings/RelTest/count.json", R"({"Count":10000000000})"}},
                    "catalog:Settings/RelTest/count",
                    {"count.json", "field \"Count\"", "out of range"}},
        ContentCase{"template_includes_itself",
                    {{"Objects/RelTest/self.json",
                      R"({"root":{"name":"Self","children":[{"template":"Objects/RelTest/self"}]}})"}},
                    "template:Objects/RelTest/self",
                    {"self.json", "object \"Self", "field \"template\"", "includes itself"}},
        ContentCase{"template_cycle",
                    {{"Objects/RelTest/a.json",
                      R"({"root":{"name":"A","children":[{"template":"Objects/RelTest/b"}]}})"},
                     {"Objects/RelTest/b.json",
                      R"({"root":{"name":"B","children":[{"template":"Objects/RelTest/a"}]}})"}},
                    "template:Objects/RelTest/a",
                    {"b.json", "object \"A/B", "field \"template\"", "a.json -> ", "b.json -> "}},
        ContentCase{"children_nested_twenty_thousand_deep",
                    {{"scenes/rel_deep.json", kDeepChildren}},
                    "scene:rel_deep",
                    {"rel_deep.json", "nested deeper than 200"}},
        ContentCase{
            "segment_count_two_billion",
            {{"scenes/rel_count.json",
              R"({"objects":[{"name":"Gauge","components":[{"type":"UISegmentStrip","count":2000000000}]}]})"}},
            "scene:rel_count",
            {"rel_count.json", "object \"Gauge\"", "field \"UISegmentStrip.count\"", "0 to 1000"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ----------------------------------------------- 4. an exception in a routine ends the run

class RoutineErrorTest : public data_test::DataTest {
protected:
    // Runs frames until something throws; the text of what came out, or "" when nothing did.
    std::string RunUntilError(int frames = 400) {
        try {
            // 400 frames of 1/30 s are about 13 seconds of game time. The first ContentError ends
            // the loop, and other exceptions pass through and fail the test.
            for (int i = 0; i < frames; ++i) world().Step(1.0f / 30);
        } catch (const engine::ContentError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(RoutineErrorTest, AMissingSceneEndsTheLoadingRoutineWithAContentError) {
    // LoadLevel only starts the routine. The error comes out of a later Step, so it is caught in
    // RunUntilError and not around this call.
    SceneLoader::Instance()->LoadLevel("NoSuchMainMenu", false);
    EXPECT_NE(RunUntilError().find("no scene named \"NoSuchMainMenu\""), std::string::npos);
}

TEST_F(RoutineErrorTest, AMissingLoaderSceneEndsTheLoadingRoutineWithAContentError) {
    ContentRoot root(PathOf("/content"));
    root.Write(
        "scenes/rel_loader.json",
        R"({"objects":[{"name":"SceneLoader","components":[{"type":"SceneLoader","_levelLoaderName":"NoSuchLoader"}]}]})");
    // This scene has to be loaded before Instance is asked for, so that the loader in use is the
    // one carrying the wrong _levelLoaderName.
    world().Scenes().LoadSceneNow("rel_loader");
    // Splash is a scene that exists, so the error can only come from the loader scene shown on the
    // way there.
    SceneLoader::Instance()->LoadLevel("Splash", true);
    EXPECT_NE(RunUntilError().find("no scene named \"NoSuchLoader\""), std::string::npos);
}

TEST_F(RoutineErrorTest, ARoverWithoutATemplateIsAContentErrorNamingIt) {
    RoverInfo ghost;
    ghost.Id = "ghost";
    try {
        // The template path is built from the Id, so ghost leads to Objects/Rovers/ghost. The
        // error leaves this call directly and needs no frames.
        ghost.InstantiateCar();
        FAIL() << "no error";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Objects/Rovers/ghost"), std::string::npos) << e.what();
    }
}

// Through the whole host: the run ends with exit 3 instead of waiting on the splash forever.
TEST_F(RoutineErrorTest, ABrokenLanguageFileEndsTheRunWithExit3) {
    ContentRoot root(PathOf("/content"));
    // The list of languages is in order. The fault is in en.json, where texts is a number, so it
    // shows up when the language itself is read.
    root.Write("rel_localization/languages.json", R"({"languages":["en"],"defaultLanguage":"en"})");
    root.Write("rel_localization/en.json", R"({"language":"en","name":"English","texts":5})");
    engine::Localization::UseFolder("rel_localization");
    const std::string data = PathOf("/run");
    const char* argv[] = {"voltrover", "--headless", "--frames", "600", "--data-dir", data.c_str()};
    engine::HostConfig config;
    config.firstScene = "Splash";
    // A run that merely used up its 600 frames would end with 0, so 3 shows that the error ended
    // it. A failed EXPECT lets the test go on, so the folder is still put back below.
    EXPECT_EQ(engine::RunHost(6, const_cast<char**>(argv), config), 3);
    // The folder is a setting of the whole process. Left in place, it would give later tests the
    // broken language file.
    engine::Localization::UseFolder("localization");
}

// ------------------------------------------ 5. automation input that must be refused

TEST(AutomationInput, ScriptsAndOptionsRefuseTimesThatAreNotNumbers) {
    std::string error;
    // Common number parsers accept nan and inf, and NaN makes every ordering comparison false, so
    // a plain range check can let it through. Both words have to be refused by name.
    EXPECT_FALSE(engine::ParseScript("nan quit\n", error));
    EXPECT_NE(error.find("\"nan\""), std::string::npos);
    EXPECT_FALSE(engine::ParseScript("inf quit\n", error));
    const char* dt[] = {"voltrover", "--dt", "nan"};
    EXPECT_FALSE(engine::ParseHostOptions(3, dt, error));
    const char* emptyScript[] = {"voltrover", "--script", ""};
    EXPECT_FALSE(engine::ParseHostOptions(3, emptyScript, error));
    const char* emptyData[] = {"voltrover", "--data-dir", ""};
    EXPECT_FALSE(engine::ParseHostOptions(3, emptyData, error));
    // The list must be four whole numbers of zero or more. These have three, five, a negative one,
    // a letter and a gap.
    for (const char* bad : {"80,0,80", "80,0,80,0,1", "-5,0,0,0", "a,0,0,0", "80,,0,0"}) {
        const char* safe[] = {"voltrover", "--safe-area", bad};
        EXPECT_FALSE(engine::ParseHostOptions(3, safe, error)) << bad;
    }
    // A valid list goes last, to show that the option is not simply refused each time. The order
    // is left, top, right, bottom.
    const char* notch[] = {"voltrover", "--safe-area", "120,0,40,24"};
    auto options = engine::ParseHostOptions(3, notch, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(
        (std::vector<int>{options->safeLeft, options->safeTop, options->safeRight, options->safeBottom}),
        (std::vector<int>{120, 0, 40, 24}));
}

TEST(AutomationInput, OnlyRegularFilesAreRead) {
    const std::string fifo = ::testing::TempDir() + "/reliability.fifo";
    ::unlink(fifo.c_str());
    // mkfifo fails on a name that already exists, so whatever an earlier run left is unlinked
    // first.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(engine::ReadWholeFile(fifo));         // would block until a writer came
    EXPECT_FALSE(engine::ReadWholeFile("/dev/zero"));  // would never end
    // A folder and an empty name have to give no value as well, instead of an empty text that
    // could pass for a file's contents.
    EXPECT_FALSE(engine::ReadWholeFile(::testing::TempDir()));
    EXPECT_FALSE(engine::ReadWholeFile(""));
    ::unlink(fifo.c_str());
}

struct HostCase {
    const char* name;
    // An @ in an argument stands for the folder of the case.
    std::vector<std::string> args;  // after --headless --data-dir <fresh folder>
    // In this table 2 goes with a script, screenshot path or data folder that cannot be used, 3
    // with a scene that cannot be loaded, and 0 with a run that reaches its last frame.
    int exitCode;
};
std::ostream& operator<<(std::ostream& out, const HostCase& c) {
    return out << c.name;
}

class HostExitTest : public ::testing::TestWithParam<HostCase> {};

// Each run in a child process of its own, as a tester would start the game.
int RunGame(const std::vector<std::string>& args) {
    return RunGameInChild(args);
}

TEST_P(HostExitTest, EndsWithTheExitCodeThatSaysWhatWentWrong) {
    const HostCase& c = GetParam();
    const std::string folder = ::testing::TempDir() + "/reliability-" + c.name;
    // The folder carries the name of the case, so cases do not share files, and it is emptied so
    // that nothing from an earlier run can sway the result.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string fifo = folder + "/script.fifo";
    ::mkfifo(fifo.c_str(), 0600);
    // The first line is a valid command, so the time on the second line is what gets the script
    // refused.
    std::ofstream(folder + "/nan.script") << "0 key Right down\nnan expect-scene Nowhere\n";
    std::vector<std::string> args{"--headless", "--frames", "3"};
    // Taken by value because the text is changed: "1:@/shot.png" becomes "1:", the folder, then
    // "/shot.png". Only the first @ of an argument is replaced.
    for (std::string a : c.args) {
        if (auto at = a.find("@"); at != std::string::npos) a.replace(at, 1, folder);
        args.push_back(a);
    }
    // A case that brings its own data folder keeps it. The others get one below their own folder,
    // so no two runs share a save.
    if (std::find(args.begin(), args.end(), "--data-dir") == args.end()) {
        args.push_back("--data-dir");
        args.push_back(folder + "/data");
    }
    EXPECT_EQ(RunGame(args), c.exitCode);
}

// The folder case passes the test's folder itself as the script. /dev/null is not a folder, so no
// data folder can be made below it, even by root. The plain run asks for frame 1 of its 3 and
// shows that the common arguments work by themselves.
INSTANTIATE_TEST_SUITE_P(
    Reliability, HostExitTest,
    ::testing::Values(HostCase{"script_is_a_folder", {"--script", "@"}, 2},
                      HostCase{"script_is_dev_zero", {"--script", "/dev/zero"}, 2},
                      HostCase{"script_is_a_pipe", {"--script", "@/script.fifo"}, 2},
                      HostCase{"script_time_nan", {"--script", "@/nan.script"}, 2},
                      HostCase{
                          "screenshot_cannot_be_written", {"--screenshot", "1:@/no/such/folder/shot.png"}, 2},
                      HostCase{"data_folder_is_a_file", {"--data-dir", "/dev/null/data"}, 2},
                      HostCase{"scene_missing", {"--scene", "NoSuchScene"}, 3},
                      HostCase{"plain_run", {"--screenshot", "1:@/shot.png"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A closed terminal ends the game the way a quit does: normally, with the progress saved.
TEST(HostSignals, HangupSavesLikeAQuit) {
    const std::string folder = ::testing::TempDir() + "/reliability-hangup";
    fs::remove_all(folder);
    const pid_t child = fork();
    if (child == 0) {
        // The frame count is large so that the hangup, and not the end of the frames, is what
        // stops the run.
        const char* argv[] = {"voltrover", "--headless", "--frames", "100000", "--data-dir", folder.c_str()};
        engine::HostConfig config;
        config.firstScene = "Splash";
        // _exit leaves the child without running the exit handlers and buffered output it
        // inherited from the test program. Returning instead would let a second copy of the test
        // run go on.
        _exit(engine::RunHost(6, const_cast<char**>(argv), config));
    }
    // The progress manager's start-up save shows the game is running.
    for (int i = 0; i < 600 && !fs::exists(folder + "/sg.dat"); ++i) usleep(50000);
    // The loop above waits at most 600 times 50 ms, which is 30 seconds. Sending the signal before
    // the game is up would test the start and not the running game.
    ASSERT_TRUE(fs::exists(folder + "/sg.dat"));
    // The start-up save is removed so that a file found at the end must have been written after
    // this point.
    fs::remove(folder + "/sg.dat");
    kill(child, SIGHUP);
    int status = 0;
    waitpid(child, &status, 0);
    // SIGHUP ends a process that does not handle it, and WIFEXITED is then false. A normal exit
    // therefore shows that the game caught the signal.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists(folder + "/sg.dat"));  // written again on the way out
}

}  // namespace
