#pragma once
// The first scene's start-up: choose the interface language, let the splash stand for a while on the
// real clock, then hand the game's first scenes to the scene loader.
#include <string>
#include <vector>

#include "engine/core/component.h"

class Apploader : public engine::Component {
    VR_COMPONENT(Apploader)
public:
    void Fields(engine::FieldVisitor& v) override {
        v("_splashTimeout", _splashTimeout);
        v("_scenesToLoad", _scenesToLoad);
    }
    void Start() override;

private:
    engine::Routine Startup();

    float _splashTimeout = 2;
    std::vector<std::string> _scenesToLoad;
};
