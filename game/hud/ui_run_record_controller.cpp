/*
 * Times the run from the session's state changes, then records distance and time for the selected
 * level and refreshes the best line and the stamp. The Finished state has to arrive before
 * OnRunFinished, which reads the time the state handler stored.
 */
#include "game/hud/ui_run_record_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "game/data/gameplay_context.h"
#include "game/data/level_info.h"
#include "game/data/level_records.h"
#include "game/world/gameplay_session.h"

VR_REGISTER_COMPONENT(UIRunRecordController);

void UIRunRecordController::Fields(engine::FieldVisitor& v) {
    v("_bestText", _bestText);
    v("_newBestStamp", _newBestStamp);
}

void UIRunRecordController::Awake() {
    GameplaySession& session = GameplaySession::Current();
    _stateSubscription = session.OnStateChanged.Subscribe([this](GameplayState state) {
        // The first Play starts the clock; a later return to Play keeps the original start time.
        if (state == GameplayState::Play && !_started) {
            _started = true;
            _startTime = engine::Time::time();
        } else if (state == GameplayState::Finished && _started && _runMs == 0) {
            // Seconds become whole milliseconds: a start at 12.5 and an end at 75.75 give 63250.
            _runMs = static_cast<std::int32_t>(std::lround((engine::Time::time() - _startTime) * 1000.0));
        }
    });
    _resultSubscription =
        session.OnRunFinished.Subscribe([this](std::int32_t /*earnedCredits*/, std::int32_t distance,
                                               GameResult result) { OnRunFinished(distance, result); });
}

void UIRunRecordController::OnDestroy() {
    GameplaySession& session = GameplaySession::Current();
    session.OnStateChanged.Unsubscribe(_stateSubscription);
    session.OnRunFinished.Unsubscribe(_resultSubscription);
}

void UIRunRecordController::OnRunFinished(std::int32_t distance, GameResult result) {
    const LevelInfo* level = GameplayContext::Instance()->SelectedLevel();
    if (!level) return;
    // Zero stands for no finish time, so a completed run is passed on as at least 1 ms.
    const std::int32_t finishMs = result == GameResult::LevelComplete ? std::max(_runMs, 1) : 0;
    LevelRecords::Outcome outcome = LevelRecords::Record(level->Id, distance, finishMs);
    if (engine::GameObject* stamp = _newBestStamp.Get()) stamp->SetActive(outcome.Any());
    // Read after Record, so the line can already reflect this run.
    if (engine::Text* text = _bestText.Get()) text->SetText(LevelRecords::BestLine(level->Id));
}
