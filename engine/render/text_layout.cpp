/*
 * Turns text into lines and the size of the block they fill. LayoutText splits at line breaks and
 * gives each paragraph to WrapParagraph, which fills lines word by word and leaves a word wider
 * than a line to BreakLongWord. A paragraph adds at least one line, even when empty, so the block
 * is never less than one font height tall.
 */
#include "engine/render/text_layout.h"

#include <cmath>

namespace engine {
namespace {

// Length in bytes of the UTF-8 sequence starting with `lead`.
size_t SequenceLength(unsigned char lead) {
    // The high bits of the lead byte give the length: 0xc3 starts 2 bytes, 0xe2 starts 3 and 0xf0
    // starts 4.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xe) return 3;
    if ((lead >> 3) == 0x1e) return 4;
    return 1;  // a stray byte counts alone
}

// Breaks one word that is wider than the line into pieces that fit (at least one character each).
void BreakLongWord(TTF_Font* font, std::string_view word, int wrapWidth, std::vector<std::string>& lines,
                   std::string& current) {
    // With characters 10 wide and a wrap width of 35, "abcdefgh" adds the lines "abc" and "def"
    // and leaves "gh" in current, which the caller has emptied.
    size_t start = 0;
    while (start < word.size()) {
        size_t end = start, fit = start;
        while (end < word.size()) {
            end += SequenceLength(static_cast<unsigned char>(word[end]));
            // A sequence cut off at the end of the word must not run past it.
            if (end > word.size()) end = word.size();
            // Without the test on fit, a character wider than the line would give an empty piece
            // and the outer loop would never advance.
            if (MeasureWidth(font, word.substr(start, end - start)) > wrapWidth && fit > start) break;
            fit = end;
        }
        std::string_view piece = word.substr(start, fit - start);
        if (fit >= word.size()) {
            current.assign(piece);  // the rest may share its line with the next word
        } else {
            lines.emplace_back(piece);
        }
        start = fit;
    }
}

void WrapParagraph(TTF_Font* font, std::string_view paragraph, int wrapWidth,
                   std::vector<std::string>& lines) {
    // A paragraph that fits keeps its spaces as they are, runs of them included.
    if (wrapWidth <= 0 || MeasureWidth(font, paragraph) <= wrapWidth) {
        lines.emplace_back(paragraph);
        return;
    }
    std::string current;
    size_t at = 0;
    while (at <= paragraph.size()) {
        size_t space = paragraph.find(' ', at);
        if (space == std::string_view::npos) space = paragraph.size();
        std::string_view word = paragraph.substr(at, space - at);
        at = space + 1;
        if (word.empty()) continue;  // runs of spaces collapse at line breaks
        std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
        if (MeasureWidth(font, candidate) <= wrapWidth) {
            current = std::move(candidate);
            continue;
        }
        if (!current.empty()) lines.push_back(std::move(current));
        // A moved-from string has no specified content, so it is cleared before reuse.
        current.clear();
        if (MeasureWidth(font, word) <= wrapWidth) {
            current.assign(word);
        } else {
            BreakLongWord(font, word, wrapWidth, lines, current);
        }
    }
    lines.push_back(std::move(current));
}

}  // namespace

int MeasureWidth(TTF_Font* font, std::string_view text) {
    if (text.empty()) return 0;
    std::string copy(text);  // SDL_ttf wants a terminated string
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, copy.c_str(), &w, &h) != 0) return 0;
    return w;
}

void LayoutText(TTF_Font* font, std::string_view text, int wrapWidth, float lineSpacing, TextLines& out) {
    out.lines.clear();
    size_t at = 0;
    while (true) {
        size_t nl = text.find('\n', at);
        std::string_view paragraph =
            text.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at);
        // Text with "\r\n" line ends would otherwise carry the "\r" into the line.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        WrapParagraph(font, paragraph, wrapWidth, out.lines);
        if (nl == std::string_view::npos) break;
        at = nl + 1;
    }
    out.width = 0;
    for (auto& line : out.lines) out.width = std::max(out.width, MeasureWidth(font, line));
    out.lineSkip = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * lineSpacing)));
    // Three lines with a skip of 20 and a font height of 24 make 2 * 20 + 24 = 64.
    out.height = out.lineSkip * (static_cast<int>(out.lines.size()) - 1) + TTF_FontHeight(font);
}

}  // namespace engine
