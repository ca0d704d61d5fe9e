#pragma once
// The host's exit codes and the one exception that ends a run with a chosen code and one clear line.
#include <stdexcept>
#include <string>

namespace engine {

enum HostExit : int {
    kExitOk = 0,
    kExitFailure = 1,      // the game stopped on an unexpected error
    kExitUsage = 2,        // bad command line, unreadable script, unusable data folder, failed screenshot
    kExitContent = 3,      // content failed to load
    kExitExpectation = 4,  // a script expectation failed
};

class HostFailure : public std::runtime_error {
public:
    HostFailure(int code, const std::string& line) : std::runtime_error(line), _code(code) {}
    int Code() const { return _code; }

private:
    int _code;
};

}  // namespace engine
