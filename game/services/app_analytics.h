#pragma once
// The game's one front for analytics: any part of the game logs design and progression events here
// without knowing which services exist; each call goes, in order, to every service on the front's
// object. Kept across scene changes; a second front removes itself.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/services/i_analytics_service.h"

class AppAnalytics : public engine::Component {
    VR_COMPONENT(AppAnalytics)
public:
    using S = const std::string&;
    static void LogDesignEvent(S eventName);
    static void LogDesignEvent(S eventName, int value);
    static void LogDesignEvent(S eventName, float value);
    static void LogDesignEvent(S eventName, S category);
    static void LogDesignEvent(S eventName, S category, int value);
    static void LogDesignEvent(S eventName, S category, float value);
    static void LogDesignEvent(S eventName, S category, S subcategory);
    static void LogDesignEvent(S eventName, S category, S subcategory, int value);
    static void LogDesignEvent(S eventName, S category, S subcategory, float value);
    static void LogProgressEvent(ProgressionStatus status, S progressionL1);
    static void LogProgressEvent(ProgressionStatus status, S progressionL1, int score);
    static void LogProgressEvent(ProgressionStatus status, S progressionL1, S progressionL2);
    static void LogProgressEvent(ProgressionStatus status, S progressionL1, S progressionL2, int score);
    static void LogProgressEvent(ProgressionStatus status, S progressionL1, S progressionL2, S progressionL3);
    static void LogProgressEvent(ProgressionStatus status, S progressionL1, S progressionL2, S progressionL3,
                                 int score);

    void Init();
    const std::vector<IAnalyticsService*>& Services() const { return _analyticsServices; }

    void Awake() override;
    void OnDestroy() override;

private:
    // The live front; without one, a new object is made to hold it.
    static AppAnalytics* Instance();
    template <class... Args>
    static void ToAll(void (IAnalyticsService::*op)(Args...), Args... args);

    std::vector<IAnalyticsService*> _analyticsServices;
    bool _isInitialized = false;
    bool _registered = false;
};
