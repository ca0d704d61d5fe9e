#include "game/services/analytics_game_events.h"

#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game/data/gameplay_context.h"
#include "game/data/level_info.h"
#include "game/data/progress_manager.h"
#include "game/services/app_analytics.h"
#include "game/world/gameplay_session.h"

VR_REGISTER_COMPONENT(AnalyticsGameEvents);

const char* AnalyticsGameEvents::ResultName(GameResult result) {
    switch (result) {
        case GameResult::OutOfBattery:
            return "OutOfBattery";
        case GameResult::LevelComplete:
            return "LevelComplete";
        case GameResult::Crashed:
            return "Crashed";
    }
    return "Unknown";
}

std::string AnalyticsGameEvents::CurrentLevelId() const {
    if (GameplayContext::IsInitialized()) {
        if (const LevelInfo* level = GameplayContext::Instance()->SelectedLevel()) return level->Id;
    }
    engine::Scene* scene = gameObject().world().Scenes().ActiveScene();
    return scene ? scene->name : std::string();
}

void AnalyticsGameEvents::Start() {
    auto& session = gameObject().world().System<GameplaySession>();
    _spawned = session.OnRoverSpawned.Subscribe([this](GameplayController&, RoverController&) {
        AppAnalytics::LogProgressEvent(ProgressionStatus::Start, CurrentLevelId());
    });
    _finished = session.OnRunFinished.Subscribe([this](std::int32_t reward, std::int32_t distance,
                                                       GameResult result) {
        const std::string level = CurrentLevelId();
        if (result == GameResult::LevelComplete) {
            AppAnalytics::LogProgressEvent(ProgressionStatus::Complete, level, distance);
        } else {
            AppAnalytics::LogProgressEvent(ProgressionStatus::Failed, level, ResultName(result), distance);
        }
        AppAnalytics::LogDesignEvent("RunReward", level, reward);
    });
    _progress = ProgressManager::Instance();
    _purchased =
        _progress->OnUpgradePurchased.Subscribe([](const std::string& roverId, const std::string& upgradeId) {
            AppAnalytics::LogDesignEvent("UpgradePurchased", roverId, upgradeId);
        });
}

void AnalyticsGameEvents::OnDestroy() {
    if (auto* session = gameObject().world().FindSystem<GameplaySession>()) {
        session->OnRoverSpawned.Unsubscribe(_spawned);
        session->OnRunFinished.Unsubscribe(_finished);
    }
    if (ProgressManager* progress = _progress.Get()) progress->OnUpgradePurchased.Unsubscribe(_purchased);
}
