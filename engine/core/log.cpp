/*
 * Sends each log line to the console, an optional file and every open capture, all under one lock.
 * The shared state holds plain pointers to the captures, which add themselves when made and remove
 * themselves when destroyed.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    // Lines may come from other threads (an SDK's callbacks); one line is written whole at a time.
    std::mutex lock;
    bool console = true;
    std::unique_ptr<std::ofstream> file;
    std::vector<LogCapture*> captures;
};

// Built on first use, so logging already works while other static objects are being initialised.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
        default:
            return "[info] ";
    }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard guard(s.lock);
    if (s.console) {
        std::ostream& out = level == LogLevel::Error ? std::cerr : std::cout;
        out << Prefix(level) << text << '\n';
        // Info lines may wait in the stream's buffer; warnings and errors are pushed out at once.
        if (level != LogLevel::Info) out.flush();
    }
    if (s.file) {
        *s.file << Prefix(level) << text << '\n';
        s.file->flush();
    }
    for (LogCapture* c : s.captures) c->_lines.push_back({level, std::string(text)});
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard guard(s.lock);
    // The old file is closed first, so a failed open leaves no log file at all. Opening discards
    // whatever the new file held before.
    s.file.reset();
    if (path.empty()) return true;
    auto file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
    if (!*file) return false;
    s.file = std::move(file);
    return true;
}

void Log::SetConsole(bool enabled) {
    std::lock_guard guard(State().lock);
    State().console = enabled;
}

LogCapture::LogCapture() {
    std::lock_guard guard(State().lock);
    State().captures.push_back(this);
}

// Takes the lock so that no Write is adding a line to this capture while it leaves the list.
LogCapture::~LogCapture() {
    std::lock_guard guard(State().lock);
    auto& c = State().captures;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

// Counts matching lines, not occurrences: a line holding the fragment twice counts once, and an
// empty fragment matches every line.
int LogCapture::Count(std::string_view fragment) const {
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

}  // namespace engine
