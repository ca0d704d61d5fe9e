// Scene loading: single and additive, kept objects, held activation, and clear load errors.
#include <gtest/gtest.h>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "support/spy_component.h"

using engine::GameObject;
using engine::LoadSceneMode;
using engine::World;

namespace {

// Loads small scenes into a fresh World and checks what exists afterwards. LoadSceneNow gives its
// result or throws at once, while LoadSceneAsync returns an operation that moves forward as the
// world is stepped and reports through progress, isDone and failed. Objects are looked up by name
// to see which scenes took effect, and broken scene files must give a precise error and leave no
// objects.
TEST(Scenes, SingleReplacesAdditiveAddsKeptSurvive) {
    // The journal is static and shared between tests; old entries would spoil the exact count of
    // a.OnDestroy below.
    SpyJournal::Clear();
    World world;
    world.Scenes().LoadSceneNow("lifecycle_a");
    GameObject* kept = GameObject::Find("B");
    kept->DontDestroyOnLoad();
    world.Scenes().LoadSceneNow("lifecycle_b", LoadSceneMode::Additive);
    EXPECT_NE(GameObject::Find("A"), nullptr);
    EXPECT_NE(GameObject::Find("Other"), nullptr);
    EXPECT_EQ(world.Scenes().LoadedScenes().size(), 2u);
    world.Scenes().LoadSceneNow("lifecycle_b", LoadSceneMode::Single);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_EQ(SpyJournal::Count("a.OnDestroy"), 1);
    EXPECT_EQ(GameObject::Find("B"), kept);
    // The kept B does not count as a scene, and the copy of lifecycle_b added before has been
    // replaced, not joined by a second.
    EXPECT_EQ(world.Scenes().LoadedScenes().size(), 1u);
    EXPECT_EQ(world.Scenes().ActiveScene()->name, "lifecycle_b");
}

TEST(Scenes, HeldActivationStopsAtNinetyPercent) {
    World world;
    world.Scenes().CreateEmptyScene("start");
    std::vector<std::string> loaded;
    world.Scenes().sceneLoaded.Subscribe(
        [&](const engine::Scene& s, LoadSceneMode) { loaded.push_back(s.name); });
    auto op = world.Scenes().LoadSceneAsync("lifecycle_b");
    // Set before the first step, because stepping is what moves the load on.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    for (int i = 0; i < 5; ++i) world.Step(0.016f);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("Other"), nullptr);  // built, but not yet in the world
    EXPECT_TRUE(loaded.empty());
    op->allowSceneActivation = true;
    world.Step(0.016f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(GameObject::Find("Other"), nullptr);
    EXPECT_EQ(loaded, std::vector<std::string>{"lifecycle_b"});
}

// The same missing scene fails in two ways: the async operation ends as done and failed with an
// error in the log, the immediate load throws.
TEST(Scenes, MissingSceneFailsTheOperationWithoutHanging) {
    engine::LogCapture log;
    World world;
    world.Scenes().CreateEmptyScene("start");
    auto op = world.Scenes().LoadSceneAsync("no_such_scene");
    world.Step(0.016f);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no_such_scene"));
    EXPECT_THROW(world.Scenes().LoadSceneNow("no_such_scene"), engine::ContentError);
}

// The scene name is also the stem of the file name the error must contain; each string in
// mustMention has to appear somewhere in the message.
struct BrokenCase {
    const char* scene;
    std::vector<std::string> mustMention;
};

class BrokenScenes : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenScenes, ErrorNamesFileObjectAndField) {
    World world;
    try {
        world.Scenes().LoadSceneNow(GetParam().scene);
        // FAIL returns from the test, so the object count below is checked only after a
        // ContentError was caught.
        FAIL() << "loading should have failed";
    } catch (const engine::ContentError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find(std::string(GetParam().scene) + ".json"), std::string::npos) << what;
        for (auto& part : GetParam().mustMention) EXPECT_NE(what.find(part), std::string::npos) << what;
    }
    EXPECT_EQ(world.Objects().size(), 0u);  // nothing half-built stays behind
}

INSTANTIATE_TEST_SUITE_P(
    Errors, BrokenScenes,
    ::testing::Values(BrokenCase{"broken_unknown_component", {"Holder/Thing", "NoSuchThing"}},
                      BrokenCase{"broken_field_type", {"Holder", "Spy.Value", "whole number"}},
                      BrokenCase{"broken_unknown_field", {"Holder", "Spy.Valeu", "unknown field"}},
                      BrokenCase{"broken_reference", {"Holder", "Spy.Other", "nobody"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.scene); });

}  // namespace
