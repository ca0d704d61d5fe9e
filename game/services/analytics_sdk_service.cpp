/*
 * Writes analytics events to a local file as one JSON object per line, as long as the player's
 * consent allows it. Each LogDesignEvent and LogProgressEvent overload only shapes its arguments;
 * Design or Progress adds the kind, and Write checks consent, stamps the time and posts the line
 * to the worker. The worker is made by Init or by the first permitted event, whichever comes
 * first.
 */
#include "game/services/analytics_sdk_service.h"

#include <cmath>
#include <fstream>

#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/consent_sdk.h"

VR_REGISTER_COMPONENT(AnalyticsSdkService);

using nlohmann::json;

// The two parts are joined as they are, so the folder path has to end with its separator.
std::string AnalyticsSdkService::FilePath() {
    return engine::DataFolder::Path() + kFileName;
}

// Asks the consent SDK anew on each call and stores nothing, so a changed answer applies from the
// next event on.
bool AnalyticsSdkService::Allowed() const {
    return gameObject().world().System<engine::ConsentSdk>().CanRequestAds();
}

void AnalyticsSdkService::Init() {
    if (!Allowed()) {
        engine::Log::Info("Analytics: the player chose necessary data only; no events are kept");
        return;
    }
    engine::Log::Info("Analytics: the player agreed; events go to \"analytics.jsonl\"");
    if (!_writer) _writer = std::make_unique<engine::SdkWorker>();
}

void AnalyticsSdkService::Write(json event) {
    if (!Allowed()) return;
    // Seconds since startup, rounded to milliseconds: 12.34567 becomes 12345.67, then 12346, then
    // 12.346.
    event["time"] = std::round(engine::Time::realtimeSinceStartup() * 1000.0) / 1000.0;
    // dump() without an indent escapes line breaks inside strings, so an event stays on one line.
    // It throws on text that is not valid UTF-8.
    std::string line = event.dump() + "\n";
    if (!_writer) _writer = std::make_unique<engine::SdkWorker>();
    // The job owns its line and path, so it needs nothing from this call or this component when it
    // runs.
    _writer->Post([line = std::move(line), path = FilePath()] {
        // Append mode keeps earlier events, and binary mode keeps "\n" from being turned into a
        // two-character line end on Windows.
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << line;
        if (!out) engine::Log::Error("Analytics could not write ", path);
    });
}

void AnalyticsSdkService::Flush() {
    if (_writer) _writer->Flush();
}

// A paused app may be ended without a further call, so pending lines are flushed now; resuming
// needs nothing.
void AnalyticsSdkService::OnApplicationPause(bool paused) {
    if (paused) Flush();
}
void AnalyticsSdkService::OnApplicationQuit() {
    Flush();
}
void AnalyticsSdkService::OnDestroy() {
    // Flushed before the worker is released, while there is still one to flush.
    Flush();
    _writer.reset();
}

void AnalyticsSdkService::Design(json event) {
    event["kind"] = "design";
    Write(std::move(event));
}

// `score` is a pointer so that no score and a score of 0 differ: null leaves the key out, 0 is
// written. It is read before returning, so the address of a caller's parameter is enough.
void AnalyticsSdkService::Progress(ProgressionStatus status, json levels, const int* score) {
    json event = {{"kind", "progression"},
                  {"status", ProgressionStatusName(status)},
                  {"progression", std::move(levels)}};
    if (score) event["score"] = *score;
    Write(std::move(event));
}

// The design overloads add a key only for an argument they were given, so a missing category or
// value is absent from the line and not written as null.
void AnalyticsSdkService::LogDesignEvent(S e) {
    Design({{"event", e}});
}
void AnalyticsSdkService::LogDesignEvent(S e, int v) {
    Design({{"event", e}, {"value", v}});
}
void AnalyticsSdkService::LogDesignEvent(S e, float v) {
    Design({{"event", e}, {"value", v}});
}
void AnalyticsSdkService::LogDesignEvent(S e, S c) {
    Design({{"event", e}, {"category", c}});
}
void AnalyticsSdkService::LogDesignEvent(S e, S c, int v) {
    Design({{"event", e}, {"category", c}, {"value", v}});
}
void AnalyticsSdkService::LogDesignEvent(S e, S c, float v) {
    Design({{"event", e}, {"category", c}, {"value", v}});
}
void AnalyticsSdkService::LogDesignEvent(S e, S c, S s) {
    Design({{"event", e}, {"category", c}, {"subcategory", s}});
}
void AnalyticsSdkService::LogDesignEvent(S e, S c, S s, int v) {
    Design({{"event", e}, {"category", c}, {"subcategory", s}, {"value", v}});
}
void AnalyticsSdkService::LogDesignEvent(S e, S c, S s, float v) {
    Design({{"event", e}, {"category", c}, {"subcategory", s}, {"value", v}});
}
// The levels form an array even when there is only one, so "progression" has the same shape in
// each event.
void AnalyticsSdkService::LogProgressEvent(ProgressionStatus p, S l1) {
    Progress(p, json::array({l1}), nullptr);
}
void AnalyticsSdkService::LogProgressEvent(ProgressionStatus p, S l1, int score) {
    Progress(p, json::array({l1}), &score);
}
void AnalyticsSdkService::LogProgressEvent(ProgressionStatus p, S l1, S l2) {
    Progress(p, json::array({l1, l2}), nullptr);
}
// For level "a", second level "b" and score 120, the line holds "progression":["a","b"] and
// "score":120.
void AnalyticsSdkService::LogProgressEvent(ProgressionStatus p, S l1, S l2, int score) {
    Progress(p, json::array({l1, l2}), &score);
}
void AnalyticsSdkService::LogProgressEvent(ProgressionStatus p, S l1, S l2, S l3) {
    Progress(p, json::array({l1, l2, l3}), nullptr);
}
void AnalyticsSdkService::LogProgressEvent(ProgressionStatus p, S l1, S l2, S l3, int score) {
    Progress(p, json::array({l1, l2, l3}), &score);
}
