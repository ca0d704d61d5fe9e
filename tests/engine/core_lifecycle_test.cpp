// The order of component calls, as lifecycle.h writes it down.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "support/spy_component.h"

using engine::GameObject;
using engine::World;

namespace {

// The journal is shared by all spies and outlives each test, so it is emptied before every one.
// Each test makes its own World, which keeps objects from one test out of the next.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { SpyJournal::Clear(); }
    // Handed out by reference, so J().clear() empties the journal itself and the checks that
    // follow see only newer calls.
    std::vector<std::string>& J() { return SpyJournal::Lines(); }
    int At(const std::string& s) { return SpyJournal::IndexOf(s); }
};

TEST_F(Lifecycle, LoadedSceneCreatesEverythingBeforeAnyStart) {
    World world;
    world.Scenes().LoadSceneNow("lifecycle_a");
    // All "when created" and "becomes active" calls happen during the load, parent before child.
    EXPECT_EQ(J(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "a1.Awake", "a1.OnEnable", "b.Awake",
                                             "b.OnEnable", "off.Awake"}));
    J().clear();
    world.Step(0.02f);
    // The line must be in the journal before comparing positions means anything.
    ASSERT_GE(At("a.Start"), 0);
    // A different spy's Start is compared on purpose: every Start comes before the first fixed
    // step of the frame, not just before the same component's own.
    EXPECT_LT(At("b.Start"), At("a.FixedUpdate"));
    EXPECT_LT(At("a.FixedUpdate"), At("a.Update"));
    EXPECT_LT(At("a.Update"), At("a.LateUpdate"));
    EXPECT_EQ(SpyJournal::Count("late.Awake"), 0);  // inactive objects wait
    EXPECT_EQ(SpyJournal::Count("off.Start"), 0);   // disabled components get no frame calls
    EXPECT_EQ(SpyJournal::Count("off.Update"), 0);
    J().clear();
    world.Step(0.02f);
    EXPECT_EQ(SpyJournal::Count("a.Start"), 0);  // once only
    EXPECT_EQ(SpyJournal::Count("a.Update"), 1);
}

TEST_F(Lifecycle, ReferencesAreResolvedBeforeAwakeAndMayPointForward) {
    World world;
    world.Scenes().LoadSceneNow("lifecycle_a");
    auto* a = GameObject::Find("A")->GetComponent<Spy>();
    auto* b = GameObject::Find("B")->GetComponent<Spy>();
    ASSERT_TRUE(a && b);
    // A is created before B, as the load order in the test above shows, so this reference points
    // at an object made later. B's reference to A1 points backwards.
    EXPECT_EQ(a->OtherSpy.Get(), b);
    EXPECT_EQ(b->Other.Get(), GameObject::Find("A")->FindChild("A1"));
    EXPECT_EQ(a->Value, 7);
    EXPECT_FLOAT_EQ(a->Speed, 1.5f);  // left out: the constructor's default
}

TEST_F(Lifecycle, LateActivationAndRuntimeComponents) {
    World world;
    world.Scenes().LoadSceneNow("lifecycle_a");
    world.Step(0.02f);
    J().clear();
    GameObject* late = nullptr;
    // Late is inactive at this point, so it is looked up in the world's own list, which holds
    // inactive objects too.
    for (auto& o : world.Objects()) {
        if (o->name() == "Late") late = o.get();
    }
    ASSERT_NE(late, nullptr);
    late->SetActive(true);
    EXPECT_EQ(J(), (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    auto* added = GameObject::Find("B")->AddComponent<Spy>();
    added->Label = "added";  // set after Awake ran with the default label
    EXPECT_EQ(SpyJournal::Count("spy.Awake"), 1);
    J().clear();
    // Start waits for the next frame, unlike Awake, so by now the new spy has its label and
    // journals as "added".
    world.Step(0.02f);
    EXPECT_LT(At("late.Start"), At("late.Update"));
    EXPECT_LT(At("added.Start"), At("added.Update"));
    J().clear();
    late->SetActive(false);
    // OnDisable comes from within SetActive, with no frame in between.
    EXPECT_EQ(J(), (std::vector<std::string>{"late.OnDisable"}));
    world.Step(0.02f);
    EXPECT_EQ(SpyJournal::Count("late.Update"), 0);
}

TEST_F(Lifecycle, DestroyDuringAFrameTakesEffectAtItsEnd) {
    World world;
    world.Scenes().LoadSceneNow("lifecycle_a");
    world.Step(0.02f);
    GameObject* a = GameObject::Find("A");
    a->GetComponent<Spy>()->DestroySelfInUpdate = true;
    // The Ref does not keep the object alive; it reads as false once the object is gone, which
    // makes it a way to watch for the moment of removal.
    engine::Ref<GameObject> ref(a);
    J().clear();
    // Update and EndFrame are called separately here instead of through Step, so that the state
    // between them can be checked.
    world.Update(0.02f);
    EXPECT_TRUE(ref);                                 // still there until the end of the frame
    EXPECT_EQ(SpyJournal::Count("a.LateUpdate"), 0);  // but it gets no more calls
    EXPECT_EQ(SpyJournal::Count("a1.LateUpdate"), 0);
    world.EndFrame();
    EXPECT_FALSE(ref);
    EXPECT_LT(At("a.OnDisable"), At("a.OnDestroy"));
    EXPECT_EQ(SpyJournal::Count("a1.OnDestroy"), 1);  // children go with it
    EXPECT_EQ(GameObject::Find("A1"), nullptr);
}

TEST_F(Lifecycle, PauseAndQuitReachLiveComponents) {
    World world;
    world.Scenes().LoadSceneNow("lifecycle_a");
    // No frame has run yet, so these calls do not wait for Start. The disabled "off" is left out
    // of them.
    world.SendApplicationPause(true);
    world.SendApplicationPause(false);
    world.SendApplicationQuit();
    EXPECT_EQ(SpyJournal::Count("a.Pause"), 1);
    EXPECT_EQ(SpyJournal::Count("a.Resume"), 1);
    EXPECT_EQ(SpyJournal::Count("b.Quit"), 1);
    EXPECT_EQ(SpyJournal::Count("off.Quit"), 0);
}

TEST_F(Lifecycle, FixedStepsFollowGameTime) {
    World world;
    world.Scenes().CreateEmptyScene("empty");
    auto* spy = GameObject::Create("S")->AddComponent<Spy>();
    spy->Label = "s";
    world.Step(0.05f);  // 2 steps of 0.02, 0.01 carried over
    EXPECT_EQ(SpyJournal::Count("s.FixedUpdate"), 2);
    world.Step(0.01f);  // the carried time completes a third
    EXPECT_EQ(SpyJournal::Count("s.FixedUpdate"), 3);
    world.Clock().timeScale = 0;
    // Scaled by 0, the half second adds no game time, so the count of fixed steps stays at 3,
    // while Update has run once for each of the three Step calls.
    world.Step(0.5f);
    EXPECT_EQ(SpyJournal::Count("s.FixedUpdate"), 3);  // time scale 0 stops physics
    EXPECT_EQ(SpyJournal::Count("s.Update"), 3);       // frames still run
}

TEST(FixedStepTimer, CapsStepsAfterAStall) {
    engine::FixedStepTimer t;
    // Five seconds would be 250 steps of 0.02; the last argument limits one call to 8.
    auto r = t.Advance(5.0f, 0.02f, 8);
    EXPECT_EQ(r.steps, 8);
    EXPECT_LT(t.Accumulator(), 0.02);  // the backlog is dropped, not replayed later
    EXPECT_EQ(t.Advance(0.0f, 0.02f, 8).steps, 0);
    int total = 0;
    for (int i = 0; i < 60; ++i) total += t.Advance(1.0f / 60.0f, 0.02f, 8).steps;
    // Sixty frames of 1/60 make one second, and 1 / 0.02 is 50. A frame is shorter than a step, so
    // 50 of the frames give one step and 10 give none.
    EXPECT_EQ(total, 50);
}

TEST_F(Lifecycle, TemplatesComeToLifeAtOnceWithTheirOwnIds) {
    World world;
    world.Scenes().CreateEmptyScene("empty");
    GameObject* pair = engine::Resources::Instantiate("Objects/Test/spy_pair", engine::Vec3{10, 0, 0}, 0);
    ASSERT_NE(pair, nullptr);
    // No frame has been stepped: both objects are woken and enabled within Instantiate, parent
    // before child.
    EXPECT_EQ(J(), (std::vector<std::string>{"pair.Awake", "pair.OnEnable", "pairchild.Awake",
                                             "pairchild.OnEnable"}));
    auto* spy = pair->GetComponent<Spy>();
    // The reference stored in the template leads to this copy's own child.
    EXPECT_EQ(spy->Other.Get(), pair->FindChild("Child"));
    // The 10 comes from the position passed in, the remaining 1 from the child's place in the
    // template.
    EXPECT_FLOAT_EQ(pair->FindChild("Child")->transform().position().x, 11.0f);
    EXPECT_EQ(engine::Resources::Instantiate("Objects/Test/none"), nullptr);
}

}  // namespace
