#pragma once
// The debug log: information, warnings and errors to the console, optionally to a file, and to any
// capture a test has opened. Safe to call from any thread.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);

    template <class... Parts>
    static void Info(const Parts&... parts) {
        Write(LogLevel::Info, Join(parts...));
    }
    template <class... Parts>
    static void Warning(const Parts&... parts) {
        Write(LogLevel::Warning, Join(parts...));
    }
    template <class... Parts>
    static void Error(const Parts&... parts) {
        Write(LogLevel::Error, Join(parts...));
    }

    // Also append every line to this file (empty closes it).
    static bool OpenFile(const std::string& path);
    // Console output off keeps test output readable; captures still see every line.
    static void SetConsole(bool enabled);

    template <class... Parts>
    static std::string Join(const Parts&... parts) {
        std::ostringstream out;
        (out << ... << parts);
        return out.str();
    }
};

// Collects every line written while it lives (captures nest).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    friend class Log;
    std::vector<LogLine> _lines;
};

}  // namespace engine
