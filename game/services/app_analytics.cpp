/*
 * Keeps one analytics front per world and passes every static logging call on to the services
 * found beside it. A call reaches ToAll, which asks Instance() for the front registered in the
 * world's slot and runs the same member function on each service in turn. Awake turns duplicates
 * away and lets the first front through to Init, which fills the slot and collects the services
 * once. Services therefore have to be on the object before Init runs.
 */
#include "game/services/app_analytics.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

VR_REGISTER_COMPONENT(AppAnalytics);

using engine::Log;

namespace {

// The slot belongs to the world rather than to a static variable, so each world has its own front.
struct RegisteredAnalytics : engine::WorldSystem {
    explicit RegisteredAnalytics(engine::World&) {}
    engine::Ref<AppAnalytics> instance;
};

}  // namespace

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Failed:
            return "Failed";
        case ProgressionStatus::Restart:
            return "Restart";
        case ProgressionStatus::Undefined:
            break;
    }
    // Undefined and values outside the enum both end here. With no default case, compilers can
    // warn when a new status is left out of the switch.
    return "Undefined";
}

AppAnalytics* AppAnalytics::Instance() {
    auto& slot = engine::World::Current().System<RegisteredAnalytics>();
    // An empty slot is not filled here: registration is left to Init on the new component.
    if (AppAnalytics* live = slot.instance.Get()) return live;
    return engine::GameObject::Create("AppAnalytics")->AddComponent<AppAnalytics>();
}

void AppAnalytics::Awake() {
    auto& slot = gameObject().world().System<RegisteredAnalytics>();
    // The slot may already hold this very component if Init was called before Awake, so only a
    // different front counts as a duplicate.
    if (slot.instance && slot.instance.Get() != this) {
        Log::Warning("There is another AppAnalytics active!!!");
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    Init();
}

void AppAnalytics::OnDestroy() {
    // A rejected duplicate never reached Init, so it leaves the slot of the surviving front alone.
    if (!_registered) return;
    auto& slot = gameObject().world().System<RegisteredAnalytics>();
    if (slot.instance.Get() == this) slot.instance = nullptr;
}

void AppAnalytics::Init() {
    Log::Info("Point 1");
    if (_isInitialized) {
        Log::Warning("App Analtytics has already been initialized!");
        return;
    }
    gameObject().world().System<RegisteredAnalytics>().instance = this;
    _registered = true;
    gameObject().DontDestroyOnLoad();
    // The search covers this object only, and an empty result is not fatal: the loop in ToAll then
    // simply has nothing to call.
    if (_analyticsServices.empty()) {
        _analyticsServices = gameObject().GetComponents<IAnalyticsService>();
        if (_analyticsServices.empty()) {
            Log::Warning("Analytics services list is empty! Add analytics services to log events");
        }
    }
    _isInitialized = true;
}

template <class... Args>
void AppAnalytics::ToAll(void (IAnalyticsService::*op)(Args...), Args... args) {
    // Callers spell out the template arguments because the name of an overloaded member does not
    // say which overload is meant. ToAll<S, int> selects the (S, int) version, and S being a
    // reference type keeps the strings from being copied.
    for (IAnalyticsService* service : Instance()->_analyticsServices) (service->*op)(args...);
}

using Op = IAnalyticsService;
void AppAnalytics::LogDesignEvent(S e) {
    ToAll<S>(&Op::LogDesignEvent, e);
}
void AppAnalytics::LogDesignEvent(S e, int v) {
    ToAll<S, int>(&Op::LogDesignEvent, e, v);
}
void AppAnalytics::LogDesignEvent(S e, float v) {
    ToAll<S, float>(&Op::LogDesignEvent, e, v);
}
void AppAnalytics::LogDesignEvent(S e, S c) {
    ToAll<S, S>(&Op::LogDesignEvent, e, c);
}
void AppAnalytics::LogDesignEvent(S e, S c, int v) {
    ToAll<S, S, int>(&Op::LogDesignEvent, e, c, v);
}
void AppAnalytics::LogDesignEvent(S e, S c, float v) {
    ToAll<S, S, float>(&Op::LogDesignEvent, e, c, v);
}
void AppAnalytics::LogDesignEvent(S e, S c, S s) {
    ToAll<S, S, S>(&Op::LogDesignEvent, e, c, s);
}
void AppAnalytics::LogDesignEvent(S e, S c, S s, int v) {
    ToAll<S, S, S, int>(&Op::LogDesignEvent, e, c, s, v);
}
void AppAnalytics::LogDesignEvent(S e, S c, S s, float v) {
    ToAll<S, S, S, float>(&Op::LogDesignEvent, e, c, s, v);
}
void AppAnalytics::LogProgressEvent(ProgressionStatus p, S l1) {
    ToAll<ProgressionStatus, S>(&Op::LogProgressEvent, p, l1);
}
void AppAnalytics::LogProgressEvent(ProgressionStatus p, S l1, int score) {
    ToAll<ProgressionStatus, S, int>(&Op::LogProgressEvent, p, l1, score);
}
void AppAnalytics::LogProgressEvent(ProgressionStatus p, S l1, S l2) {
    ToAll<ProgressionStatus, S, S>(&Op::LogProgressEvent, p, l1, l2);
}
void AppAnalytics::LogProgressEvent(ProgressionStatus p, S l1, S l2, int score) {
    ToAll<ProgressionStatus, S, S, int>(&Op::LogProgressEvent, p, l1, l2, score);
}
void AppAnalytics::LogProgressEvent(ProgressionStatus p, S l1, S l2, S l3) {
    ToAll<ProgressionStatus, S, S, S>(&Op::LogProgressEvent, p, l1, l2, l3);
}
void AppAnalytics::LogProgressEvent(ProgressionStatus p, S l1, S l2, S l3, int score) {
    ToAll<ProgressionStatus, S, S, S, int>(&Op::LogProgressEvent, p, l1, l2, l3, score);
}
