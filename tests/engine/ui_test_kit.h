#pragma once
// A world with one screen canvas and helpers to build elements and move fingers, frame by frame the
// way the host does it (input first, then the frame).
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/touch_receiver.h"

struct UiKit {
    explicit UiKit(int width = 1280, int height = 720) {
        engine::Screen::SetSize(width, height);
        engine::Screen::ResetSafeArea();
        engine::Input::Reset();
        world.Scenes().CreateEmptyScene("ui");
        canvas = MakeCanvas("Canvas", 0);
    }
    ~UiKit() { engine::Input::Reset(); }

    // A 1280 x 720 reference canvas matched on height; with these window sizes one unit is one pixel.
    engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
        engine::GameObject* o = engine::GameObject::Create(name);
        auto* c = o->AddComponent<engine::Canvas>();
        c->referenceResolution = {1280, 720};
        c->matchWidthOrHeight = 1;
        c->sortingOrder = sortingOrder;
        o->AddComponent<engine::TouchReceiver>();
        return c;
    }
    // An element pinned to its parent's centre, with a touchable image unless told otherwise.
    engine::GameObject* Element(engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                                engine::Vec2 size, bool image = true) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetParent(parent, false);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        if (image) o->AddComponent<engine::Image>();
        return o;
    }
    engine::GameObject* root() const { return &canvas->gameObject(); }

    void Frame(float dt = 1.0f / 60.0f) {
        world.Step(dt);
        engine::Input::BeginFrame();
    }
    void Down(int finger, engine::Vec2 at) {
        engine::Input::InjectTouch(finger, engine::TouchPhase::Began, at);
    }
    void MoveTo(int finger, engine::Vec2 at) {
        engine::Input::InjectTouch(finger, engine::TouchPhase::Moved, at);
    }
    void Up(int finger, engine::Vec2 at) {
        engine::Input::InjectTouch(finger, engine::TouchPhase::Ended, at);
    }
    void Tap(engine::Vec2 at, int finger = 1) {
        Down(finger, at);
        Frame();
        Up(finger, at);
        Frame();
    }

    engine::World world;
    engine::Canvas* canvas = nullptr;
};
