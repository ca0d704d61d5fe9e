/*
 * Starts every analytics service on the neighbouring front, at most once, when told to.
 */
#include "game/services/analytics_sdk_initializer.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "game/services/app_analytics.h"

VR_REGISTER_COMPONENT(AnalyticsSdkInitializer);

void AnalyticsSdkInitializer::LateInitialization() {
    if (_initialized) return;
    // Set before the front is looked up, so a call that finds none also counts, and later calls do
    // nothing.
    _initialized = true;
    AppAnalytics* front = GetComponent<AppAnalytics>();
    if (!front) {
        engine::Log::Warning("AnalyticsSdkInitializer on \"", gameObject().Path(),
                             "\" has no AppAnalytics beside it");
        return;
    }
    engine::Log::Info("Analytics services start");
    for (IAnalyticsService* service : front->Services()) service->Init();
}
