#pragma once
// Opening a web address in the device's browser or store app. Without a real display (headless runs,
// tests) nothing is opened; the request is logged either way, and the last address asked for is kept
// so a test can see it.
#include <string>

namespace engine {

class WebPage {
public:
    static void Open(const std::string& url);
    static const std::string& LastRequested();
    static void ClearLastRequested();
};

}  // namespace engine
