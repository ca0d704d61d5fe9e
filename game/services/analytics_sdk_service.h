#pragma once
// The analytics service of this platform: every event becomes one JSON line appended to
// "analytics.jsonl" in the per-user data folder, and only while the player's consent allows analytics
// (events before that are dropped, not kept for later). Nothing leaves the machine. The file is written
// on a thread of its own; quitting waits for the lines still on their way.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/platform/sdk_worker.h"
#include "game/services/i_analytics_service.h"

class AnalyticsSdkService : public engine::Component, public IAnalyticsService {
    VR_COMPONENT(AnalyticsSdkService)
public:
    static constexpr const char* kFileName = "/analytics.jsonl";
    static std::string FilePath();

    // Started once the player's answer is known: says in the log whether events are kept from now on,
    // and starts the writing thread if they are.
    void Init() override;
    void LogDesignEvent(S eventName) override;
    void LogDesignEvent(S eventName, int value) override;
    void LogDesignEvent(S eventName, float value) override;
    void LogDesignEvent(S eventName, S category) override;
    void LogDesignEvent(S eventName, S category, int value) override;
    void LogDesignEvent(S eventName, S category, float value) override;
    void LogDesignEvent(S eventName, S category, S subcategory) override;
    void LogDesignEvent(S eventName, S category, S subcategory, int value) override;
    void LogDesignEvent(S eventName, S category, S subcategory, float value) override;
    void LogProgressEvent(ProgressionStatus status, S progressionL1) override;
    void LogProgressEvent(ProgressionStatus status, S progressionL1, int score) override;
    void LogProgressEvent(ProgressionStatus status, S progressionL1, S progressionL2) override;
    void LogProgressEvent(ProgressionStatus status, S progressionL1, S progressionL2, int score) override;
    void LogProgressEvent(ProgressionStatus status, S progressionL1, S progressionL2,
                          S progressionL3) override;
    void LogProgressEvent(ProgressionStatus status, S progressionL1, S progressionL2, S progressionL3,
                          int score) override;

    // Waits until every line handed over so far is in the file.
    void Flush();

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    bool Allowed() const;
    void Design(nlohmann::json event);
    void Progress(ProgressionStatus status, nlohmann::json levels, const int* score);
    void Write(nlohmann::json event);

    std::unique_ptr<engine::SdkWorker> _writer;
};
