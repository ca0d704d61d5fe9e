// Animators: parameters and transitions, animation events at their times, playing a state at a given
// normalized time, and what the tracks write.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/operation_registry.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/graphic_target.h"

using engine::Animator;
using engine::GameObject;

namespace {

// Counts the operations that animation events call and stands in for a sprite.
class AnimProbe : public engine::Component, public engine::ColorTarget, public engine::FrameTarget {
    VR_COMPONENT(AnimProbe)
public:
    int pings = 0, pongs = 0, switches = 0;
    engine::Color color{0, 1, 0, 0.5f};
    int frame = -1;
    float scaleAtSwitch = 0;
    void Ping() { ++pings; }
    void Pong() { ++pongs; }
    void SwithRover() {
        ++switches;
        scaleAtSwitch = transform().localScale().x;
    }
    engine::Color GetColor() const override { return color; }
    void SetColor(engine::Color c) override { color = c; }
    void SetFrame(int index) override { frame = index; }
};
VR_REGISTER_COMPONENT(AnimProbe);
VR_REGISTER_OPERATION(AnimProbe, Ping);
VR_REGISTER_OPERATION(AnimProbe, Pong);
VR_REGISTER_OPERATION(AnimProbe, SwithRover);

// An object with an animator and a probe, and children by "/"-paths.
struct Rig {
    engine::World world;
    GameObject* root;
    AnimProbe* probe;
    Animator* animator;

    explicit Rig(const char* controller, std::initializer_list<const char*> children = {}) {
        root = GameObject::Create("Root");
        for (const char* path : children) {
            std::string p = path;
            auto slash = p.rfind('/');
            GameObject* parent = slash == std::string::npos ? root : root->FindChild(p.substr(0, slash));
            GameObject* child = GameObject::Create(slash == std::string::npos ? p : p.substr(slash + 1));
            child->SetParent(parent, false);
        }
        probe = root->AddComponent<AnimProbe>();
        animator = root->AddComponent<Animator>();
        animator->controller = controller;
    }
    // Frames of 1/8 s, a step that adds up exactly.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(0.125f);
    }
    GameObject* Child(const char* path) { return root->FindChild(path); }
};

TEST(Animator, BoolParameterMovesBetweenStatesBothWays) {
    Rig rig("Animations/TestDoor", {"Lid"});
    rig.Frames(1);
    EXPECT_TRUE(rig.animator->IsInState("Closed"));  // the named default, not the first state
    rig.animator->SetBool("Open", true);
    rig.Frames(1);
    EXPECT_TRUE(rig.animator->IsInState("Opening"));
    rig.Frames(4);  // half a second into the opening
    EXPECT_FLOAT_EQ(rig.Child("Lid")->transform().localPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(rig.Child("Lid")->transform().localRotation(), 45.0f);
    rig.animator->SetBool("Open", false);
    rig.Frames(1);
    EXPECT_TRUE(rig.animator->IsInState("Closed"));
    EXPECT_FLOAT_EQ(rig.Child("Lid")->transform().localPosition().x, 0.0f);
}

TEST(Animator, TriggerIsUsedUpByTheTransitionThatTakesIt) {
    Rig rig("Animations/TestDoor", {"Lid"});
    rig.Frames(1);
    rig.animator->SetTrigger("Slam");
    EXPECT_TRUE(rig.animator->GetBool("Slam"));
    rig.Frames(1);
    EXPECT_TRUE(rig.animator->IsInState("Slammed"));
    EXPECT_FALSE(rig.animator->GetBool("Slam"));
    // Slammed lasts half a second and leaves at its end; the used trigger does not bring it back.
    rig.Frames(3);
    EXPECT_TRUE(rig.animator->IsInState("Slammed"));
    rig.Frames(1);
    EXPECT_TRUE(rig.animator->IsInState("Closed"));
    rig.Frames(8);
    EXPECT_TRUE(rig.animator->IsInState("Closed"));

    // Reset before any update uses it: nothing happens.
    rig.animator->SetTrigger("Slam");
    rig.animator->ResetTrigger("Slam");
    rig.Frames(1);
    EXPECT_TRUE(rig.animator->IsInState("Closed"));
}

TEST(Animator, FloatAndIntegerConditions) {
    Rig rig("Animations/TestDoor", {"Lid"});
    rig.Frames(1);
    rig.animator->SetFloat("Wind", 0.5f);  // not greater than 0.5
    rig.Frames(1);
    EXPECT_TRUE(rig.animator->IsInState("Closed"));
    rig.animator->SetFloat("Wind", 0.75f);
    rig.Frames(1);
    EXPECT_TRUE(rig.animator->IsInState("Rattling"));
    rig.Frames(5);  // a looping state stays
    EXPECT_TRUE(rig.animator->IsInState("Rattling"));
    EXPECT_GT(rig.animator->normalizedTime(), 1.0f);
    rig.animator->SetFloat("Wind", 0.25f);
    rig.Frames(1);
    EXPECT_TRUE(rig.animator->IsInState("Closed"));
    rig.animator->SetInteger("Knocks", 3);
    rig.Frames(1);
    EXPECT_TRUE(rig.animator->IsInState("Answering"));
    // An any-state transition whose condition still holds does not restart its own target.
    rig.Frames(1);
    EXPECT_TRUE(rig.animator->IsInState("Answering"));
    EXPECT_FLOAT_EQ(rig.animator->normalizedTime(), 0.625f);
}

TEST(Animator, UnknownOrMistypedParametersWarnOnceAndChangeNothing) {
    Rig rig("Animations/TestDoor", {"Lid"});
    engine::LogCapture log;
    rig.animator->SetBool("Opne", true);
    rig.animator->SetBool("Opne", true);
    rig.animator->SetFloat("Open", 1.0f);
    rig.Frames(2);
    EXPECT_EQ(log.Count("\"Opne\" does not exist"), 1);
    EXPECT_EQ(log.Count("\"Open\" is of another type"), 1);
    EXPECT_TRUE(rig.animator->IsInState("Closed"));
}

TEST(Animator, EventCallsTheOperationWhenTheClipReachesItsTime) {
    Rig rig("Animations/TestDoor", {"Lid"});
    rig.Frames(1);
    rig.animator->SetBool("Open", true);
    rig.Frames(1);  // enters Opening at 0
    rig.Frames(3);  // 0.375 s
    EXPECT_EQ(rig.probe->pings, 0);
    rig.Frames(1);  // 0.5 s: the event's time exactly
    EXPECT_EQ(rig.probe->pings, 1);
    rig.Frames(8);  // a clip that does not loop calls it once
    EXPECT_EQ(rig.probe->pings, 1);
}

TEST(Animator, LoopingClipCallsItsEventsInEveryRoundFromTheStart) {
    Rig rig("Animations/TestSignal", {"Lamp", "Halo", "Halo/Spark"});
    rig.Frames(1);  // events at 0 are met on entering
    EXPECT_EQ(rig.probe->pings, 1);
    rig.Frames(15);  // 2 s in all: pings at 0, 1, 2; pongs at 0.5, 1.5
    EXPECT_EQ(rig.probe->pings, 3);
    EXPECT_EQ(rig.probe->pongs, 2);
    // A long step goes through several rounds and meets every event on the way.
    rig.animator->Advance(2.0f);
    EXPECT_EQ(rig.probe->pings, 5);
    EXPECT_EQ(rig.probe->pongs, 4);
}

TEST(Animator, EventOnTheBangCallsSwithRoverMidAnimation) {
    Rig rig("Animations/TestBang");
    engine::LogCapture log;
    rig.Frames(2);  // 0.25 s
    EXPECT_EQ(rig.probe->switches, 0);
    rig.Frames(1);  // 0.375 s passes 0.3
    EXPECT_EQ(rig.probe->switches, 1);
    EXPECT_FLOAT_EQ(rig.probe->scaleAtSwitch, 0.5f + 0.375f / 0.4f);  // the operation sees this frame's pose
    rig.Frames(8);
    EXPECT_EQ(rig.probe->switches, 1);
    EXPECT_EQ(log.Count("\"NobodyListens\" has no receiver"), 1);
}

TEST(Animator, PlayJumpsToNormalizedTimeAndShowsThePoseAtOnce) {
    Rig rig("Animations/TestDoor", {"Lid"});
    rig.animator->SetBool("Open", true);  // else the door closes again at once
    rig.animator->Play("Opening", 0.5f);
    EXPECT_TRUE(rig.animator->IsInState("Opening"));
    EXPECT_FLOAT_EQ(rig.animator->normalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(rig.Child("Lid")->transform().localPosition().x, 1.0f);
    EXPECT_EQ(rig.probe->pings, 0);
    rig.Frames(1);  // the event exactly at the starting time is met by the next update
    EXPECT_EQ(rig.probe->pings, 1);
    EXPECT_FLOAT_EQ(rig.animator->normalizedTime(), 0.625f);

    rig.animator->Play("Opening", 0.75f);  // past the event: not called again
    rig.Frames(1);
    EXPECT_EQ(rig.probe->pings, 1);

    engine::LogCapture log;
    rig.animator->Play("Ajar");
    EXPECT_TRUE(rig.animator->IsInState("Opening"));
    EXPECT_TRUE(log.Contains("no state named \"Ajar\""));
}

TEST(Animator, TracksWriteColourFrameAlphaActiveAndScaleOfTheirTargets) {
    Rig rig("Animations/TestSignal", {"Lamp", "Halo", "Halo/Spark"});
    auto* lamp = rig.Child("Lamp")->AddComponent<AnimProbe>();
    auto* halo = rig.Child("Halo")->AddComponent<AnimProbe>();
    rig.Frames(1);  // enters at 0 and moves to 0.125
    rig.Frames(3);  // 0.5 s
    EXPECT_FLOAT_EQ(lamp->color.r, 0.5f);
    EXPECT_FLOAT_EQ(lamp->color.b, 0.5f);
    EXPECT_FLOAT_EQ(lamp->color.a, 0.5f);  // three values keep the alpha
    EXPECT_EQ(lamp->frame, 1);
    EXPECT_FLOAT_EQ(halo->color.a, 0.5f);
    EXPECT_FLOAT_EQ(halo->color.g, 1.0f);  // alpha alone leaves the colour
    EXPECT_TRUE(rig.Child("Halo/Spark")->activeSelf());
    EXPECT_FLOAT_EQ(rig.root->transform().localScale().y, 2.0f);
    rig.Frames(2);  // 0.75 s
    EXPECT_FALSE(rig.Child("Halo/Spark")->activeSelf());
    rig.Frames(2);  // round again: 0 s
    EXPECT_TRUE(rig.Child("Halo/Spark")->activeSelf());
    EXPECT_EQ(lamp->frame, 0);
}

TEST(Animator, ValuesAtRestAreNotWrittenAgain) {
    Rig rig("Animations/TestBang");
    rig.Frames(8);  // the scale track ended at 0.4 s
    EXPECT_FLOAT_EQ(rig.root->transform().localScale().x, 1.5f);
    rig.root->transform().SetLocalScale({4, 4, 1});
    rig.Frames(2);
    EXPECT_FLOAT_EQ(rig.root->transform().localScale().x, 4.0f);
}

TEST(Animator, UnscaledTimeRunsWhileTheGameIsPaused) {
    Rig rig("Animations/TestDoor", {"Lid"});
    Animator* windowAnimator = rig.Child("Lid")->AddComponent<Animator>();
    windowAnimator->controller = "Animations/TestDoor";
    windowAnimator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    rig.Frames(1);
    engine::Time::SetTimeScale(0);
    for (Animator* a : {rig.animator, windowAnimator}) {
        a->SetBool("Open", true);
        a->Play("Opening");
    }
    rig.Frames(4);
    EXPECT_FLOAT_EQ(rig.animator->normalizedTime(), 0.0f);
    EXPECT_FLOAT_EQ(windowAnimator->normalizedTime(), 0.5f);
    rig.animator->speed = 2;
    engine::Time::SetTimeScale(1);
    rig.Frames(2);
    EXPECT_FLOAT_EQ(rig.animator->normalizedTime(), 0.5f);
}

TEST(Animator, ReactivationStartsOverUnlessTheStateIsKept) {
    for (bool keep : {false, true}) {
        Rig rig("Animations/TestDoor", {"Lid"});
        rig.animator->keepStateOnDisable = keep;
        rig.Frames(1);
        rig.animator->SetBool("Open", true);
        rig.Frames(2);
        rig.root->SetActive(false);
        rig.root->SetActive(true);
        rig.Frames(1);
        EXPECT_EQ(rig.animator->IsInState("Opening"), keep) << keep;
        EXPECT_EQ(rig.animator->GetBool("Open"), keep) << keep;
    }
}

// A derived component type that registers no operations of its own.
class LouderProbe : public AnimProbe {
    VR_COMPONENT(LouderProbe)
};

TEST(OperationRegistry, BaseTypeOperationsReachDerivedComponentsOnce) {
    engine::World world;
    GameObject* object = GameObject::Create("O");
    auto* derived = object->AddComponent<LouderProbe>();
    auto* plain = object->AddComponent<AnimProbe>();
    EXPECT_EQ(engine::OperationRegistry::InvokeOnObject(*object, "Ping"), 2);
    EXPECT_EQ(derived->pings, 1);
    EXPECT_EQ(plain->pings, 1);
    EXPECT_TRUE(engine::OperationRegistry::Has(*derived, "Pong"));
    EXPECT_FALSE(engine::OperationRegistry::Invoke(*derived, "Update"));
}

}  // namespace
