#pragma once
// Tells the run announcements (shell) when a run starts and how it ended, from the session's events,
// for the records of play that must not know the level world. Sits on a kept object of the first scene.
#include "engine/core/component.h"
#include "engine/core/event.h"

class RunAnnouncer : public engine::Component {
    VR_COMPONENT(RunAnnouncer)
public:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Subscription _spawned = 0;
    engine::Subscription _finished = 0;
};
