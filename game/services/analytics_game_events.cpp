/*
 * Translates run and purchase events into analytics calls. Start subscribes to the world's run
 * announcements and to the progress manager, and OnDestroy takes the same three subscriptions
 * back. The handlers capture nothing and use only their arguments.
 */
#include "game/services/analytics_game_events.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/data/progress_manager.h"
#include "game/services/app_analytics.h"
#include "game/shell/run_announcements.h"

VR_REGISTER_COMPONENT(AnalyticsGameEvents);

void AnalyticsGameEvents::Start() {
    auto& runs = gameObject().world().System<RunAnnouncements>();
    _started = runs.OnRunStarted.Subscribe(
        [](const std::string& level) { AppAnalytics::LogProgressEvent(ProgressionStatus::Start, level); });
    // A failed run adds how it ended as a second level after the level id; a completed one has the
    // level id alone. The reward is logged in both cases.
    _ended = runs.OnRunEnded.Subscribe([](const std::string& level, std::int32_t reward,
                                          std::int32_t distance, bool completed, const std::string& how) {
        if (completed)
            AppAnalytics::LogProgressEvent(ProgressionStatus::Complete, level, distance);
        else
            AppAnalytics::LogProgressEvent(ProgressionStatus::Failed, level, how, distance);
        AppAnalytics::LogDesignEvent("RunReward", level, reward);
    });
    // Held as a reference so that OnDestroy can tell whether the manager still exists.
    _progress = ProgressManager::Instance();
    _purchased =
        _progress->OnUpgradePurchased.Subscribe([](const std::string& roverId, const std::string& upgradeId) {
            AppAnalytics::LogDesignEvent("UpgradePurchased", roverId, upgradeId);
        });
}

void AnalyticsGameEvents::OnDestroy() {
    // The announcements may already be gone when the world is torn down, hence the lookup that can
    // come back empty.
    if (auto* runs = gameObject().world().FindSystem<RunAnnouncements>()) {
        runs->OnRunStarted.Unsubscribe(_started);
        runs->OnRunEnded.Unsubscribe(_ended);
    }
    if (ProgressManager* progress = _progress.Get()) progress->OnUpgradePurchased.Unsubscribe(_purchased);
}
