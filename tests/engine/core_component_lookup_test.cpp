// GetComponent by class: bases find their derived classes, a class off to the side of Component (an
// interface listed first) comes back at the right address, a component on its way out is not found,
// and the answers stay right when asked again and in a second world that met the classes in another
// order (each world keeps what it learnt about its classes).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace {

struct Part : engine::Component {
    const char* TypeName() const override { return "Part"; }
};
struct Wheel : Part {
    const char* TypeName() const override { return "Wheel"; }
};
struct Lamp : Part {
    const char* TypeName() const override { return "Lamp"; }
};
struct Listener {
    virtual ~Listener() = default;
    int heard = 7;
};
// Component is its second base, so a Radio* and its Component* are different addresses.
struct Radio : Listener, engine::Component {
    const char* TypeName() const override { return "Radio"; }
    int channel = 42;
};

struct Rig {
    engine::World world;
    engine::GameObject* car = nullptr;   // a wheel, a lamp and a radio
    engine::GameObject* post = nullptr;  // a lamp only
    Wheel* wheel = nullptr;
    Lamp* carLamp = nullptr;
    Lamp* postLamp = nullptr;
    Radio* radio = nullptr;

    // The objects are made in the order given, so the world meets the classes in that order.
    explicit Rig(bool postFirst) {
        world.Scenes().CreateEmptyScene("rig");
        if (postFirst) MakePost();
        car = world.CreateObject("Car");
        radio = car->AddComponent<Radio>();
        wheel = car->AddComponent<Wheel>();
        carLamp = car->AddComponent<Lamp>();
        if (!postFirst) MakePost();
    }
    void MakePost() {
        post = world.CreateObject("Post");
        postLamp = post->AddComponent<Lamp>();
    }
};

TEST(ComponentLookup, FindsByClassAndBaseAtTheRightAddressInEveryWorldAndOnEveryAsk) {
    for (bool postFirst : {false, true}) {
        Rig rig(postFirst);
        struct Case {
            const char* what;
            std::function<const void*()> found;
            const void* expected;
        };
        const std::vector<Case> cases = {
            {"car's first part", [&] { return rig.car->GetComponent<Part>(); }, rig.wheel},
            {"car's wheel", [&] { return rig.car->GetComponent<Wheel>(); }, rig.wheel},
            {"car's lamp", [&] { return rig.car->GetComponent<Lamp>(); }, rig.carLamp},
            {"car's radio", [&] { return rig.car->GetComponent<Radio>(); }, rig.radio},
            {"car's listener", [&] { return rig.car->GetComponent<Listener>(); },
             static_cast<Listener*>(rig.radio)},
            {"car as a component", [&] { return rig.car->GetComponent<engine::Component>(); },
             static_cast<engine::Component*>(rig.radio)},
            {"post's part", [&] { return rig.post->GetComponent<Part>(); }, rig.postLamp},
            {"post's wheel", [&] { return rig.post->GetComponent<Wheel>(); }, nullptr},
            {"post's radio", [&] { return rig.post->GetComponent<Radio>(); }, nullptr},
            {"world's first radio", [&] { return rig.world.FindObjectOfType<Radio>(); }, rig.radio},
        };
        for (int ask = 0; ask < 2; ++ask) {
            for (const Case& c : cases) {
                EXPECT_EQ(c.found(), c.expected) << c.what << ", ask " << ask << ", post first " << postFirst;
            }
        }
        EXPECT_EQ(rig.car->GetComponent<Radio>()->channel, 42);
        EXPECT_EQ(rig.car->GetComponent<Listener>()->heard, 7);
        EXPECT_EQ(rig.car->GetComponents<Part>(), (std::vector<Part*>{rig.wheel, rig.carLamp}));

        // The wheel on its way out is passed over at once, before the end of the frame removes it.
        engine::GameObject::Destroy(rig.wheel);
        EXPECT_EQ(rig.car->GetComponent<Part>(), rig.carLamp);
        EXPECT_EQ(rig.car->GetComponent<Wheel>(), nullptr);
        rig.world.Step(1.0f / 60);
        EXPECT_EQ(rig.car->GetComponents<Part>(), std::vector<Part*>{rig.carLamp});
    }
}

}  // namespace
