#pragma once
// Breaks UTF-8 text into lines that fit a width, measuring with the font: at spaces where possible,
// inside a word only when the word alone is wider than the line. "\n" always starts a new line.
#include <SDL_ttf.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextLines {
    std::vector<std::string> lines;
    int width = 0;     // the widest line, pixels
    int height = 0;    // from the top of the first line to the bottom of the last
    int lineSkip = 0;  // distance between line tops
};

// wrapWidth <= 0: no wrapping. lineSpacing multiplies the font's own line distance.
void LayoutText(TTF_Font* font, std::string_view text, int wrapWidth, float lineSpacing, TextLines& out);
int MeasureWidth(TTF_Font* font, std::string_view text);

}  // namespace engine
