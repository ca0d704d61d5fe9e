/*
 * Finds a picture's size by trying the cheapest source first. NaturalSize looks in the cache, then
 * reads the file and tries the SVG root tag, the PNG header and finally a full decode. Each parser
 * returns nothing when the data does not suit it, which passes control to the next step. The
 * outcome is cached under the resource path as given, so a changed file keeps its old size until
 * ClearCache.
 */
#include "engine/render/image_info.h"

#include <SDL_image.h>

#include <cstdlib>
#include <map>

#include "engine/core/file_io.h"
#include "engine/core/resources.h"

namespace engine {
namespace {

// The transparent comparison lets NaturalSize look up a string_view without building a string. An
// entry holding nullopt records a failed attempt, which is different from having no entry.
std::map<std::string, std::optional<Vec2>, std::less<>>& Cache() {
    static std::map<std::string, std::optional<Vec2>, std::less<>> cache;
    return cache;
}

// The value of attribute `name` inside the tag text, or empty.
std::string_view Attribute(std::string_view tag, std::string_view name) {
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // The name must follow whitespace, so looking for width in stroke-width="2" passes over
        // that match and searches on.
        const bool startsWord = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' ||
                                           tag[at - 1] == '\r');
        size_t eq = at + name.size();
        while (eq < tag.size() && tag[eq] == ' ') ++eq;
        if (startsWord && eq < tag.size() && tag[eq] == '=') {
            size_t q = eq + 1;
            while (q < tag.size() && tag[q] == ' ') ++q;
            if (q < tag.size() && (tag[q] == '"' || tag[q] == '\'')) {
                size_t end = tag.find(tag[q], q + 1);
                if (end != std::string_view::npos) return tag.substr(q + 1, end - q - 1);
            }
            return {};
        }
        at += name.size();
    }
    return {};
}

// A length such as "128", "128px" or "12.5"; percentages and other units give nothing.
std::optional<float> Length(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // strtof needs a terminated string, which a view into the tag is not.
    std::string s(text);
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    std::string_view unit(end);
    // "50%" leaves "%" as its unit and is refused; zero, negative and NaN lengths fail the last
    // test.
    if (end == s.c_str() || !(unit.empty() || unit == "px") || !(v > 0)) return std::nullopt;
    return v;
}

std::optional<Vec2> PngSize(const std::string& bytes) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach the end of the height: the signature takes 0 to 7, the width sits at 16 to 19
    // and the height at 20 to 23.
    if (bytes.size() < 24 || bytes.compare(0, 8, reinterpret_cast<const char*>(kSignature), 8) != 0)
        return std::nullopt;
    auto be32 = [&](size_t at) {
        // Going through unsigned char stops bytes from 0x80 up being sign-extended; 00 00 01 80
        // then reads as 384.
        auto b = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[at + i])); };
        return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
    };
    return Vec2{float(be32(16)), float(be32(20))};
}

}  // namespace

bool ImageInfo::IsSvgPath(std::string_view path) {
    return path.size() >= 4 &&
           (path.substr(path.size() - 4) == ".svg" || path.substr(path.size() - 4) == ".SVG");
}

std::optional<Vec2> ImageInfo::SvgDeclaredSize(std::string_view svg) {
    size_t open = svg.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    size_t close = svg.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view tag = svg.substr(open, close - open);
    auto w = Length(Attribute(tag, "width"));
    auto h = Length(Attribute(tag, "height"));
    std::string viewBox(Attribute(tag, "viewBox"));
    float box[4] = {0, 0, 0, 0};
    bool hasBox = false;
    if (!viewBox.empty()) {
        // strtof skips spaces but not commas, so "0,0,64,32" becomes "0 0 64 32".
        for (char& ch : viewBox) {
            if (ch == ',') ch = ' ';
        }
        const char* p = viewBox.c_str();
        int n = 0;
        for (; n < 4; ++n) {
            char* end = nullptr;
            box[n] = std::strtof(p, &end);
            // No number was read, so n stays below 4 and the box is ignored.
            if (end == p) break;
            p = end;
        }
        hasBox = n == 4 && box[2] > 0 && box[3] > 0;
    }
    if (w && h) return Vec2{*w, *h};
    if (hasBox) {
        // One declared side keeps the box's proportions.
        if (w) return Vec2{*w, *w * box[3] / box[2]};
        // A box of 64 by 32 with only height 16 declared gives 32 by 16.
        if (h) return Vec2{*h * box[2] / box[3], *h};
        return Vec2{box[2], box[3]};
    }
    return std::nullopt;
}

std::optional<Vec2> ImageInfo::NaturalSize(std::string_view resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    std::optional<Vec2> size;
    if (auto file = Resources::Resolve(std::string(resourcePath))) {
        if (auto bytes = ReadWholeFile(*file)) {
            if (IsSvgPath(resourcePath)) size = SvgDeclaredSize(*bytes);
            // Also reached by an SVG without a size; the signature check turns it away.
            if (!size) size = PngSize(*bytes);
            if (!size) {
                // Other formats (and SVGs without a declared size): decode once.
                SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
                // The 1 makes IMG_Load_RW close rw, even when decoding fails.
                if (SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr) {
                    size = Vec2{float(s->w), float(s->h)};
                    SDL_FreeSurface(s);
                }
            }
        }
    }
    // Failures are stored too, so a missing file is not looked for again on every call.
    cache.emplace(std::string(resourcePath), size);
    return size;
}

void ImageInfo::ClearCache() {
    Cache().clear();
}

}  // namespace engine
