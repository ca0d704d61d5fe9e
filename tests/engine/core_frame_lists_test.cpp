// The frame walks only the components that override a phase's callback, in object order, and stays
// exact while components join and leave during the walk.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "support/spy_component.h"

using engine::Component;
using engine::FramePhase;
using engine::FramePhaseBit;
using engine::GameObject;
using engine::World;

namespace {

void Note(const char* label, const char* what) {
    SpyJournal::Lines().push_back(std::string(label) + "." + what);
}

// LateUpdate is the one callback overridden here, so the phase mask expected of this class below
// is that single bit.
class LateOnly : public Component {
    VR_COMPONENT(LateOnly)
public:
    void LateUpdate() override { Note("lateonly", "LateUpdate"); }
};

class Updater : public Component {
    VR_COMPONENT(Updater)
public:
    void Update() override { Note("updater", "Update"); }
};

// Overrides nothing itself: the base's Update is still its own.
class QuietUpdater : public Updater {
    VR_COMPONENT(QuietUpdater)
};

class Idle : public Component {
    VR_COMPONENT(Idle)
};

// Switches components on and off from its Update, once.
class Switcher : public Component {
    VR_COMPONENT(Switcher)
public:
    std::vector<std::pair<Component*, bool>> switches;
    void Update() override {
        // The list is taken out before anything is switched, and clear leaves the member surely
        // empty, which a move alone does not promise. A later Update then finds nothing to do.
        auto todo = std::move(switches);
        switches.clear();
        for (auto [component, enabled] : todo) component->SetEnabled(enabled);
    }
};

Spy* AddSpy(const char* name, const char* label) {
    // The spy's Awake runs inside AddComponent, before the label is set, so only the lines
    // journalled after this function returns carry the given label.
    auto* spy = GameObject::Create(name)->AddComponent<Spy>();
    spy->Label = label;
    return spy;
}

// Keeps the journal lines that end in the suffix, in journal order. The leading dot matters: the
// last seven characters of "q.LateUpdate" are "eUpdate", so ".Update" picks out neither LateUpdate
// nor FixedUpdate.
std::vector<std::string> Only(const std::string& suffix) {
    std::vector<std::string> out;
    for (const auto& line : SpyJournal::Lines()) {
        // The length is compared first because the subtraction is unsigned: for a line shorter
        // than the suffix it would wrap to a huge position and compare would throw.
        if (line.size() >= suffix.size() &&
            line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(line);
    }
    return out;
}

class FrameLists : public ::testing::Test {
protected:
    void SetUp() override {
        SpyJournal::Clear();
        world.Scenes().CreateEmptyScene("empty");
    }
    World world;
};

TEST_F(FrameLists, AComponentIsWalkedInThePhasesItsClassOverrides) {
    struct Case {
        Component* component;
        unsigned phases;
    };
    // These components belong to no object and no world, so the masks compared below can come from
    // their classes alone.
    LateOnly late;
    Updater updater;
    QuietUpdater quiet;
    Idle idle;
    Spy spy;
    const unsigned all = engine::kEveryFramePhase;
    for (const Case& c :
         {Case{&late, FramePhaseBit(FramePhase::LateUpdate)},
          Case{&updater, FramePhaseBit(FramePhase::Update)}, Case{&quiet, FramePhaseBit(FramePhase::Update)},
          Case{&idle, 0u}, Case{&spy, all}}) {
        EXPECT_EQ(c.component->FramePhases(), c.phases) << c.component->TypeName();
    }

    // Idle joins no list and QuietUpdater joins through the Update it inherits, so Update and
    // LateUpdate hold one component each and FixedUpdate none. The inherited call journals under
    // the base's label, "updater".
    GameObject* o = GameObject::Create("Mixed");
    o->AddComponent<Idle>();
    o->AddComponent<QuietUpdater>();
    o->AddComponent<LateOnly>();
    world.Step(0.02f);
    EXPECT_EQ(world.FrameListOf(FramePhase::FixedUpdate).size(), 0u);
    EXPECT_EQ(world.FrameListOf(FramePhase::Update).size(), 1u);
    EXPECT_EQ(world.FrameListOf(FramePhase::LateUpdate).size(), 1u);
    EXPECT_EQ(SpyJournal::Lines(), (std::vector<std::string>{"updater.Update", "lateonly.LateUpdate"}));
}

TEST_F(FrameLists, SwitchingDuringAWalkActsAsAWalkOverEveryObjectWould) {
    Spy* p = AddSpy("P", "p");
    Spy* q = AddSpy("Q", "q");
    // Added to Q after its spy, so q.Update is already in the journal when the switches are made,
    // and the walk stands between Q's spy and R.
    auto* switcher = q->gameObject().AddComponent<Switcher>();
    Spy* r = AddSpy("R", "r");
    Spy* s = AddSpy("S", "s");
    world.Step(0.02f);  // everyone starts
    p->SetEnabled(false);
    r->SetEnabled(false);
    // Behind the walk's place, ahead of it, the switcher itself (the place the walk is at) and one
    // ahead that leaves.
    switcher->switches = {{p, true}, {r, true}, {switcher, false}, {s, false}};
    SpyJournal::Clear();
    world.Step(0.02f);
    // P is switched on behind the walk and misses this Update; R is switched on ahead of it and is
    // still reached; S is switched off before its turn. The LateUpdate walk starts afresh from the
    // first object, so P is in it.
    EXPECT_EQ(Only(".Update"), (std::vector<std::string>{"q.Update", "r.Update"}));
    EXPECT_EQ(Only(".LateUpdate"),
              (std::vector<std::string>{"p.LateUpdate", "q.LateUpdate", "r.LateUpdate"}));
    SpyJournal::Clear();
    world.Step(0.02f);
    // P is back in its place before Q, not at the end where a late joiner would land if the list
    // merely grew. S stays off.
    EXPECT_EQ(Only(".Update"), (std::vector<std::string>{"p.Update", "q.Update", "r.Update"}));
}

TEST_F(FrameLists, AnObjectActiveAgainKeepsItsPlaceInTheWalk) {
    Spy* a = AddSpy("A", "a");
    AddSpy("B", "b");
    Spy* c = AddSpy("C", "c");
    world.Step(0.02f);
    // C returns before A, so a list that appended whatever came back would walk b, c, a. The
    // expected order is that of the objects.
    a->gameObject().SetActive(false);
    c->gameObject().SetActive(false);
    c->gameObject().SetActive(true);
    a->gameObject().SetActive(true);
    SpyJournal::Clear();
    // A step of 0.02 holds one fixed step, hence one FixedUpdate line for each spy.
    world.Step(0.02f);
    EXPECT_EQ(Only(".FixedUpdate"),
              (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate"}));
    EXPECT_EQ(Only(".Update"), (std::vector<std::string>{"a.Update", "b.Update", "c.Update"}));
}

TEST_F(FrameLists, DestroyedComponentsLeaveTheWalks) {
    Spy* a = AddSpy("A", "a");
    Spy* b = AddSpy("B", "b");
    // The flag makes A's object go from within its own Update, while that list is being walked.
    // The removal is complete when Step returns, leaving B's spy alone in the list.
    a->DestroySelfInUpdate = true;
    world.Step(0.02f);
    EXPECT_EQ(world.FrameListOf(FramePhase::Update).size(), 1u);
    // This time the component is destroyed between frames, and the lists are read only after
    // another step, since removal waits for the end of a frame.
    GameObject::Destroy(b);
    world.Step(0.02f);
    EXPECT_EQ(world.FrameListOf(FramePhase::Update).size(), 0u);
    EXPECT_EQ(world.FrameListOf(FramePhase::LateUpdate).size(), 0u);
}

}  // namespace
