/*
 * Callbacks on every Spy append to one shared list, so a line's index gives the call order across
 * objects. The list outlives any one world, so lines from earlier tests stay until Clear runs.
 */
#pragma once
// A component that writes down every call it gets, for lifecycle tests.
#include <string>
#include <vector>

#include "engine/core/component.h"

struct SpyJournal {
    static std::vector<std::string>& Lines();
    static void Clear() { Lines().clear(); }
    static int Count(const std::string& line);
    static int IndexOf(const std::string& line);
};

class Spy : public engine::Component {
    VR_COMPONENT(Spy)
public:
    std::string Label = "spy";
    engine::Ref<engine::GameObject> Other;
    engine::Ref<Spy> OtherSpy;
    int Value = 0;
    float Speed = 1.5f;
    bool DestroySelfInUpdate = false;

    // DestroySelfInUpdate is not visited, so a test has to set it directly on the component.
    void Fields(engine::FieldVisitor& v) override {
        v("Label", Label);
        v("Other", Other);
        v("OtherSpy", OtherSpy);
        v("Value", Value);
        v("Speed", Speed);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        // The note comes first, so "Update" is in the journal ahead of whatever the destruction
        // records.
        if (DestroySelfInUpdate) engine::GameObject::Destroy(&gameObject());
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    // With Label "spy", Awake gives "spy.Awake"; spies sharing a Label can't be told apart.
    void Note(const char* what) { SpyJournal::Lines().push_back(Label + "." + what); }
};
