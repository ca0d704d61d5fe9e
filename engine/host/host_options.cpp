/*
 * Turns the command line into a HostOptions in one pass from left to right. Each branch checks its
 * value's form and range on the spot, and the first bad one fills the error text and returns
 * nullopt, so the caller never sees half-read options. A repeated option overwrites its earlier
 * value, except --screenshot, which adds to a list. Rules that span two options wait until the
 * loop is done.
 */
#include "engine/host/host_options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// The whole string must be the number: "12x" fails because parsing stops at the x, and an empty
// string or a value too large for long fails through the error code.
bool ParseLong(const std::string& s, long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // An empty string needs its own test, since strtod would stop at its start, which is also its
    // end. isfinite refuses "inf" and "nan", which strtod accepts, and numbers that overflow.
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

}  // namespace

std::string HostUsage(const std::string& program) {
    return "usage: " + program +
           " [--headless] [--draw-only-screenshots] [--sound-clock] [--raster-cache] [--size WxH] [--scene "
           "NAME] [--frames N] "
           "[--dt SECONDS]"
           " [--data-dir DIR] [--script FILE] [--screenshot N:FILE]... [--seed N] [--log FILE] [--language "
           "CODE]"
           " [--safe-area L,T,R,B] [--version]";
}

std::optional<HostOptions> ParseHostOptions(int argc, const char* const* argv, std::string& error) {
    HostOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            // Moving the loop's own index on keeps the value from being read as the next option.
            // The argument is taken as it stands, even if it begins with dashes.
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--draw-only-screenshots") {
            o.drawOnlyScreenshots = true;
        } else if (arg == "--sound-clock") {
            o.soundClock = true;
        } else if (arg == "--raster-cache") {
            o.rasterCache = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this flag, so a bad option later on the line still gives an
            // error instead of the help text.
            o.help = true;
        } else if (arg == "--size") {
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            long w = 0, h = 0;
            // The split is at the first x: "1280x720" gives 1280 and 720, while "1280x720x2"
            // leaves "720x2", which ParseLong refuses.
            if (x == std::string::npos || !ParseLong(v.substr(0, x), w) || !ParseLong(v.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 16384 || h > 16384) {
                error = "--size wants WxH, such as 1280x720, got \"" + v + "\"";
                return std::nullopt;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (arg == "--safe-area") {
            if (!value(v)) return std::nullopt;
            long edges[4] = {0, 0, 0, 0};
            bool ok = true;
            std::size_t from = 0;
            for (int k = 0; k < 4 && ok; ++k) {
                // The first three numbers end at a comma and the fourth at the end of the string.
                // For "80,0,80,0" the ends are 2, 4, 7 and 9. A fifth number would leave a comma
                // inside the last piece, which ParseLong refuses.
                const std::size_t comma = k < 3 ? v.find(',', from) : v.size();
                ok = comma != std::string::npos && ParseLong(v.substr(from, comma - from), edges[k]) &&
                     edges[k] >= 0 && edges[k] <= 4096;
                // After a missing comma this wraps round to 0, but ok is already false and the
                // loop ends before using it.
                from = comma + 1;
            }
            if (!ok) {
                error =
                    "--safe-area wants the pixels outside it at the left, top, right and bottom, such as "
                    "80,0,80,0, got \"" +
                    v + "\"";
                return std::nullopt;
            }
            o.safeLeft = int(edges[0]);
            o.safeTop = int(edges[1]);
            o.safeRight = int(edges[2]);
            o.safeBottom = int(edges[3]);
        } else if (arg == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            // The frame loop takes a negative count as no limit, so one is refused here; 0 is
            // allowed and runs no frames.
            if (!ParseLong(v, o.frames) || o.frames < 0) {
                error = "--frames wants a whole number of frames, got \"" + v + "\"";
                return std::nullopt;
            }
        } else if (arg == "--dt") {
            if (!value(v)) return std::nullopt;
            // A step of 0 is refused, while exactly 1 is accepted.
            if (!ParseDouble(v, o.dt) || !(o.dt > 0) || o.dt > 1) {
                error = "--dt wants seconds between 0 and 1, got \"" + v + "\"";
                return std::nullopt;
            }
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            if (o.dataDir.empty()) {
                error = "--data-dir wants a folder";
                return std::nullopt;
            }
        } else if (arg == "--script") {
            if (!value(o.script)) return std::nullopt;
            if (o.script.empty()) {
                error = "--script wants a file";
                return std::nullopt;
            }
        } else if (arg == "--screenshot") {
            if (!value(v)) return std::nullopt;
            auto colon = v.find(':');
            ScreenshotRequest r;
            // Only the first colon splits, so the file name may hold more of them. "60:out.png"
            // gives frame 60 and "out.png"; "60:" is refused because nothing follows the colon.
            if (colon == std::string::npos || !ParseLong(v.substr(0, colon), r.frame) || r.frame < 0 ||
                colon + 1 >= v.size()) {
                error = "--screenshot wants N:FILE, such as 60:out.png, got \"" + v + "\"";
                return std::nullopt;
            }
            r.file = v.substr(colon + 1);
            o.screenshots.push_back(r);
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            long seed = 0;
            // The upper bound is the largest 32-bit unsigned value, so the cast below keeps the
            // seed unchanged.
            if (!ParseLong(v, seed) || seed < 0 || seed > 0xffffffffL) {
                error = "--seed wants a whole number, got \"" + v + "\"";
                return std::nullopt;
            }
            o.seed = static_cast<unsigned>(seed);
        } else if (arg == "--log") {
            if (!value(o.logFile)) return std::nullopt;
        } else if (arg == "--language") {
            if (!value(o.language)) return std::nullopt;
        } else {
            error = "unknown option \"" + arg + "\"";
            return std::nullopt;
        }
    }
    // Tested after the loop so that the two options may come in either order.
    if (o.soundClock && !o.headless) {
        error = "--sound-clock paces a --headless run";
        return std::nullopt;
    }
    return o;
}

}  // namespace engine
