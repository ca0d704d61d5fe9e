// Analytics: the front hands each event to every service in order; the local service writes JSON lines
// only once the player's consent allows it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/data_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/world.h"
#include "engine/platform/consent_sdk.h"
#include "game/services/analytics_sdk_service.h"
#include "game/services/app_analytics.h"

namespace {

// A test double that turns each recorded call into one text entry, prefixed with its own name.
// Several instances can share one list, so the order across services, and not only within one,
// shows up in a single vector.
class RecordingService : public engine::Component, public IAnalyticsService {
    VR_COMPONENT(RecordingService)
public:
    // Not owned, and not set by any constructor. It must point to a live vector before the first
    // event arrives, because Note dereferences it without a check.
    std::vector<std::string>* calls = nullptr;
    std::string name;
    void Note(std::string what) { calls->push_back(name + " " + what); }
    void Init() override {}
    void LogDesignEvent(S e) override { Note(e); }
    // This design overload writes its value out, while the other numeric ones add only the type.
    // The entry then shows which overload was reached: ("Upgrade", "scout", "motor_2", 150)
    // becomes "Upgrade/scout/motor_2 int", without the 150.
    void LogDesignEvent(S e, int v) override { Note(e + " int " + std::to_string(v)); }
    void LogDesignEvent(S e, float) override { Note(e + " float"); }
    void LogDesignEvent(S e, S c) override { Note(e + "/" + c); }
    void LogDesignEvent(S e, S c, int) override { Note(e + "/" + c + " int"); }
    void LogDesignEvent(S e, S c, float) override { Note(e + "/" + c + " float"); }
    void LogDesignEvent(S e, S c, S s) override { Note(e + "/" + c + "/" + s); }
    void LogDesignEvent(S e, S c, S s, int) override { Note(e + "/" + c + "/" + s + " int"); }
    void LogDesignEvent(S e, S c, S s, float) override { Note(e + "/" + c + "/" + s + " float"); }
    void LogProgressEvent(ProgressionStatus p, S a) override {
        Note(std::string(ProgressionStatusName(p)) + " " + a);
    }
    // The score is part of the entry here, so Complete, "Level_Desert" and 412 give "Complete
    // Level_Desert 412".
    void LogProgressEvent(ProgressionStatus p, S a, int s) override {
        Note(std::string(ProgressionStatusName(p)) + " " + a + " " + std::to_string(s));
    }
    // The overloads with more than one progression name leave no entry. A test that sends such an
    // event has to give them a body first, or the list stays as it was.
    void LogProgressEvent(ProgressionStatus, S, S) override {}
    void LogProgressEvent(ProgressionStatus, S, S, int) override {}
    void LogProgressEvent(ProgressionStatus, S, S, S) override {}
    void LogProgressEvent(ProgressionStatus, S, S, S, int) override {}
};

class AnalyticsTest : public ::testing::Test {
protected:
    // Each test gets a folder named after itself below the original one, so recorded lines cannot
    // mix between tests. The folder is switched before the file is removed and the preferences are
    // cleared, which also drops any stored consent answer.
    void SetUp() override {
        _original = engine::DataFolder::Path();
        engine::DataFolder::Use(_original + "/analytics-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove(AnalyticsSdkService::FilePath());
        engine::Prefs::DeleteAll();
    }
    // SetUp builds the next folder from the current path, so without this step the names would
    // nest, one test's folder inside another's. The world is a member and is destroyed only after
    // this has run.
    void TearDown() override { engine::DataFolder::Use(_original); }
    // Reads the file from disk, so the tests call Flush first. A missing file gives an empty
    // vector, because getline fails at once on a stream that did not open; the result therefore
    // does not tell a missing file from an empty one.
    std::vector<std::string> Lines() {
        std::ifstream in(AnalyticsSdkService::FilePath());
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    // Plays a player who answers as soon as the form is shown. The presenter has to be installed
    // before the last call, which is the one that may show the form. The flag is captured by
    // value, so the presenter does not depend on this call's stack.
    void Answer(bool personalised) {
        auto& sdk = world.System<engine::ConsentSdk>();
        sdk.SetFormPresenter([personalised](auto answered) { answered(personalised); });
        sdk.RequestConsentInfoUpdate({}, nullptr);
        sdk.LoadAndShowConsentFormIfRequired(nullptr);
    }
    engine::World world;
    std::string _original;
};

TEST_F(AnalyticsTest, EachEventGoesToEveryServiceOfTheFrontInOrder) {
    std::vector<std::string> calls;
    engine::GameObject* object = engine::GameObject::Create("Analytics");
    object->SetActive(false);  // the services are in place before the front wakes
    for (const char* name : {"first", "second"}) {
        // Two components of the same type sit on one object, and the order in which they are added
        // is the order expected in the results.
        auto* s = object->AddComponent<RecordingService>();
        s->calls = &calls;
        s->name = name;
    }
    object->AddComponent<AppAnalytics>();
    object->SetActive(true);
    AppAnalytics::LogDesignEvent("Upgrade", "scout", "motor_2", 150);
    AppAnalytics::LogProgressEvent(ProgressionStatus::Complete, "Level_Desert", 412);
    // One event reaches both services before the next event is handed out, so the entries
    // alternate between "first" and "second" instead of being grouped by service.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "first Upgrade/scout/motor_2 int", "second Upgrade/scout/motor_2 int",
                         "first Complete Level_Desert 412", "second Complete Level_Desert 412"}));
}

TEST_F(AnalyticsTest, AFrontMadeOnFirstUseWithoutServicesWarnsOnceAndASecondFrontRemovesItself) {
    engine::LogCapture log;
    // No front has been made in this test, so the first static call has to provide one. The second
    // call then finds the same empty service list and must not warn again, hence a count of 1 for
    // two events.
    AppAnalytics::LogDesignEvent("Nobody");
    AppAnalytics::LogDesignEvent("Listens");
    EXPECT_EQ(log.Count("Analytics services list is empty!"), 1);
    engine::GameObject::Create("Second")->AddComponent<AppAnalytics>();
    // A frame runs before the fronts are counted: two have existed by now, and one must be left.
    world.Step(1.0f / 60);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "There is another AppAnalytics active!!!"));
    EXPECT_EQ(world.FindObjectsOfType<AppAnalytics>().size(), 1u);
}

TEST_F(AnalyticsTest, TheLocalServiceWritesNothingBeforeConsentAndJsonLinesAfter) {
    auto* service = engine::GameObject::Create("Analytics")->AddComponent<AnalyticsSdkService>();
    service->LogProgressEvent(ProgressionStatus::Start, "Level_Desert");  // before any answer
    service->Flush();
    EXPECT_TRUE(Lines().empty());

    // The event sent before this answer is dropped and not held back for later. If it were kept,
    // the file would hold four lines below and not three.
    Answer(true);
    service->LogProgressEvent(ProgressionStatus::Start, "Level_Desert");
    service->LogProgressEvent(ProgressionStatus::Failed, "Level_Desert", 87);
    service->LogDesignEvent("Upgrade", "scout", "motor_2");
    service->Flush();
    auto lines = Lines();
    // An assertion that ends the test, because the lines are indexed from 0 to 2 below.
    ASSERT_EQ(lines.size(), 3u);
    auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["kind"], "progression");
    EXPECT_EQ(first["status"], "Start");
    // The progression names are stored as an array even when there is only one.
    EXPECT_EQ(first["progression"], nlohmann::json::array({"Level_Desert"}));
    auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["status"], "Failed");
    EXPECT_EQ(second["score"], 87);
    auto third = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(third["kind"], "design");
    EXPECT_EQ(third["subcategory"], "motor_2");
}

TEST_F(AnalyticsTest, ThePlayerWhoDeclinedIsNotRecorded) {
    auto* service = engine::GameObject::Create("Analytics")->AddComponent<AnalyticsSdkService>();
    // The refusal comes before the event, so this covers a player who said no, as opposed to one
    // who has not been asked yet.
    Answer(false);
    service->LogProgressEvent(ProgressionStatus::Start, "Level_Desert");
    service->Flush();
    EXPECT_TRUE(Lines().empty());
}

}  // namespace

VR_REGISTER_COMPONENT(RecordingService);
