#pragma once
// Keeps the level's best distance and best finish time when a run's outcome is decided, and shows them
// in the result window: the best line, and the "new best!" stamp when the run beat an earlier record.
// The finish time is the game time from the start of the run to its end (pauses stand still), kept
// only for a completed level.
//
// It sits on an object that is awake from the start and before the windows' canvas in the scene, so it
// hears the outcome before the result window pays: the payment's save then holds the new records.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/world/game_result.h"

class UIRunRecordController : public engine::Component {
    VR_COMPONENT(UIRunRecordController)
public:
    // The finish time of the run, in milliseconds; 0 until the run has ended.
    std::int32_t RunMilliseconds() const { return _runMs; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void OnRunFinished(std::int32_t distance, GameResult result);

    engine::Ref<engine::Text> _bestText;
    engine::Ref<engine::GameObject> _newBestStamp;

    bool _started = false;
    double _startTime = 0;
    std::int32_t _runMs = 0;
    engine::Subscription _stateSubscription = 0;
    engine::Subscription _resultSubscription = 0;
};
