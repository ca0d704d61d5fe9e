/*
 * Defines the set of calls a service must implement to receive design and progression events. Each
 * combination of arguments has its own pure virtual overload, so a missing value or score stays
 * distinct from zero.
 */
#pragma once
// One analytics service behind the analytics front. Operations are called on the main thread, in the
// order the game logs them.
#include <string>

#include "game/services/progression_status.h"

class IAnalyticsService {
public:
    using S = const std::string&;
    virtual ~IAnalyticsService() = default;
    virtual void Init() = 0;
    // The value's type picks the overload: 3 selects int and 2.5f selects float, while a plain 2.5
    // is ambiguous and does not compile.
    virtual void LogDesignEvent(S eventName) = 0;
    virtual void LogDesignEvent(S eventName, int value) = 0;
    virtual void LogDesignEvent(S eventName, float value) = 0;
    virtual void LogDesignEvent(S eventName, S category) = 0;
    virtual void LogDesignEvent(S eventName, S category, int value) = 0;
    virtual void LogDesignEvent(S eventName, S category, float value) = 0;
    virtual void LogDesignEvent(S eventName, S category, S subcategory) = 0;
    virtual void LogDesignEvent(S eventName, S category, S subcategory, int value) = 0;
    virtual void LogDesignEvent(S eventName, S category, S subcategory, float value) = 0;
    // Levels are filled from the outside in: a second level needs a first, and a third needs both.
    virtual void LogProgressEvent(ProgressionStatus status, S progressionL1) = 0;
    virtual void LogProgressEvent(ProgressionStatus status, S progressionL1, int score) = 0;
    virtual void LogProgressEvent(ProgressionStatus status, S progressionL1, S progressionL2) = 0;
    virtual void LogProgressEvent(ProgressionStatus status, S progressionL1, S progressionL2, int score) = 0;
    virtual void LogProgressEvent(ProgressionStatus status, S progressionL1, S progressionL2,
                                  S progressionL3) = 0;
    virtual void LogProgressEvent(ProgressionStatus status, S progressionL1, S progressionL2, S progressionL3,
                                  int score) = 0;
};
