// Text labels: rasterised only when what they show changes, never again for an unchanged frame (a
// counting number into the texture it has), and ahead while hidden; the scripts the game is translated
// into come out as glyphs; wrapping and shrinking to fit, at the size a font of its own would pick,
// with a few fonts per face for every size, whose labels come out as a font opened at their size
// draws them.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <vector>

#include "engine/render/debug_overlay.h"
#include "engine/render/font_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/text_cache.h"
#include "engine/render/text_layout.h"
#include "engine/ui/text.h"
#include "tests/engine/render_test_surface.h"
#include "tests/engine/ui_test_kit.h"

using engine::Vec2;

namespace {

class TextDrawing : public ::testing::Test {
protected:
    TextDrawing() : surface(640, 360), kit(640, 360), renderer(surface.sdl) {}
    engine::Text* Label(const std::string& text, Vec2 position, Vec2 size) {
        auto* label = kit.Element(kit.root(), "Label", position, size, false)->AddComponent<engine::Text>();
        label->text = text;
        label->color = engine::Color::White();
        label->fontSize = 40;  // 20 pixels on this half-size window
        return label;
    }
    void Draw(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            kit.Frame();
            renderer.Draw(kit.world);
        }
    }
    int InkIn(const engine::Text& label) {
        engine::Rect r = label.rectTransform().ScreenRect();
        return surface.CountDiffering(int(r.x), int(r.y), int(r.x + r.width), int(r.y + r.height),
                                      background);
    }
    TestSurface surface;
    UiKit kit;
    engine::Renderer renderer;
    const SDL_Color background{41, 43, 61, 255};  // the clear colour without a camera
};

TEST_F(TextDrawing, LabelIsRasterisedOnlyWhenWhatItShowsChanges) {
    engine::Text* label = Label("Distance: 125m", {0, 0}, {600, 100});
    label->bestFit = false;  // a label that keeps its size whatever its box
    Draw(5);
    EXPECT_EQ(label->rasterizations(), 1);

    label->SetText("Distance: 125m");      // the same text again
    label->color = {1, 0.2f, 0.2f, 0.5f};  // colour and fades are applied when drawing
    Draw(3);
    EXPECT_EQ(label->rasterizations(), 1);

    label->SetText("Distance: 126m");
    Draw(2);
    EXPECT_EQ(label->rasterizations(), 2);
    label->fontSize = 30;
    Draw(2);
    EXPECT_EQ(label->rasterizations(), 3);
    label->rectTransform().SetSizeDelta({500, 100});  // a new wrap width
    Draw(2);
    EXPECT_EQ(label->rasterizations(), 4);

    label->wrap = false;
    Draw();
    label->rectTransform().SetSizeDelta({300, 100});  // unwrapped text does not care about the width
    Draw(2);
    EXPECT_EQ(label->rasterizations(), 5);
    EXPECT_EQ(renderer.stats().textRasterizations, 5);
}

TEST_F(TextDrawing, CountingLabelShowsEachNumberAsAFreshLabelWouldWhateverItsWidth) {
    engine::Text* label = Label("+0 CR", {0, 0}, {600, 100});
    label->bestFit = false;
    TestSurface fresh(640, 360);
    for (const char* text : {"+7 CR", "+8 CR", "+9 CR", "+10 CR", "+11 CR", "+1 CR"}) {
        SCOPED_TRACE(text);
        label->SetText(text);
        Draw();
        // A renderer that never drew the label before: what the frame must look like.
        engine::Renderer first(fresh.sdl);
        first.Draw(kit.world);
        int differing = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 640; ++x) {
                const SDL_Color a = surface.Pixel(x, y), b = fresh.Pixel(x, y);
                differing += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(InkIn(*label), 0);
    }
}

TEST_F(TextDrawing, HiddenLabelIsRasterisedAheadAndShowsWithoutTheWork) {
    engine::Text* label = Label("Continue", {0, 0}, {600, 100});
    label->gameObject().SetActive(false);  // a button of the result window, shown at the end of a run
    Draw();
    EXPECT_EQ(label->rasterizations(), 1) << "made in the scene's first frame";
    EXPECT_EQ(InkIn(*label), 0) << "and not drawn while hidden";
    label->gameObject().SetActive(true);
    Draw();
    EXPECT_EQ(label->rasterizations(), 1);
    EXPECT_GT(InkIn(*label), 50);
}

TEST_F(TextDrawing, PolishTurkishAndCyrillicLettersAreDrawn) {
    const char* lines[] = {"Zażółć gęślą jaźń", "Çığ İşçi Öğün Şükür", "Съешь же ещё этих булок"};
    std::vector<engine::Text*> labels;
    for (int i = 0; i < 3; ++i) labels.push_back(Label(lines[i], {0, 100.0f - 100.0f * i}, {1200, 80}));
    Draw();
    TTF_Font* font = TTF_OpenFont(VR_FONT_DIR "/DejaVuSans.ttf", 20);
    ASSERT_NE(font, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(labels[size_t(i)]->lastLineCount(), 1) << lines[i];
        EXPECT_GT(InkIn(*labels[size_t(i)]), 150) << lines[i];
        // Every letter of the line is a glyph of the font, not a missing-glyph box.
        const char* p = lines[i];
        while (*p) {
            Uint32 cp = 0;
            auto lead = static_cast<unsigned char>(*p);
            int len = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
            cp = len == 1 ? lead : lead & (0xff >> (len + 1));
            for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(p[k]) & 0x3f);
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << "U+" << std::hex << cp;
            p += len;
        }
    }
    TTF_CloseFont(font);
}

TEST_F(TextDrawing, WrapsInsideWordsOnlyWhenAWordIsTooLongAndShrinksToFit) {
    engine::Text* wrapped = Label("Съешь же ещё этих мягких французских булок", {0, 120}, {300, 120});
    engine::Text* longWord = Label("Превысокомногорассмотрительствующий", {0, 0}, {200, 120});
    engine::Text* fitted = Label("A long title that will not fit its box", {0, -120}, {300, 40});
    wrapped->bestFit = longWord->bestFit = false;  // these keep their size and only wrap
    fitted->minFontSize = 8;
    Draw();
    EXPECT_GE(wrapped->lastLineCount(), 3);
    EXPECT_GE(longWord->lastLineCount(), 2) << "a word wider than the line is broken";
    EXPECT_GT(InkIn(*longWord), 100);
    EXPECT_LT(fitted->lastPixelSize(), 20) << "shrunk below the asked 20 pixels";
    EXPECT_GE(fitted->lastPixelSize(), 4);
    EXPECT_EQ(wrapped->lastPixelSize(), 20);
}

TEST_F(TextDrawing, OverlayTextIsDrawnForOneFrameOnly) {
    engine::DebugOverlay::Text(10, 10, "FPS 60", engine::Color::White(), 20);
    engine::DebugOverlay::Box({300, 200, 200, 100}, "Cheats menu:\nP - help", {0, 0, 0.5f, 1});
    Draw();
    EXPECT_GT(surface.CountDiffering(10, 10, 120, 34, background), 50);
    EXPECT_GT(surface.CountDiffering(300, 200, 500, 300, background), 15000) << "the filled box";
    Draw();
    EXPECT_EQ(surface.CountDiffering(10, 10, 120, 34, background), 0) << "asked for in one frame only";
    EXPECT_EQ(surface.CountDiffering(300, 200, 500, 300, background), 0);
}

TEST(TextFitting, ShrunkLabelsTakeTheLargestSizeThatFitsWithAFewFontsPerFace) {
    TestSurface surface(64, 64);
    engine::FontCache fonts;
    engine::TextCache texts(surface.sdl, fonts);
    struct Case {
        const char* text;
        int width, height;
        bool bold;
    } cases[] = {{"A long title that will not fit its box", 300, 40, true},
                 {"Превысокомногорассмотрительствующий", 200, 60, false},
                 {"Kısa", 300, 60, true},  // fits as it is
                 {"Second line\nof a story screen", 180, 90, false}};
    struct Owner : engine::Referable {};
    Owner owners[std::size(cases)];
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.text);
        engine::TextStyle style;
        style.pixelSize = 48;
        style.bold = c.bold;
        style.bestFit = true;
        style.minPixelSize = 6;
        style.fitWidth = c.width;
        style.fitHeight = c.height;
        const engine::TextRaster* raster = texts.ForLabel(owners[i], c.text, style);
        ASSERT_NE(raster, nullptr);
        // What a font opened afresh at each size says: the largest size whose lines fit.
        int expected = style.minPixelSize;
        for (int size = style.pixelSize; size > style.minPixelSize; --size) {
            TTF_Font* font = TTF_OpenFont(
                c.bold ? VR_FONT_DIR "/DejaVuSans-Bold.ttf" : VR_FONT_DIR "/DejaVuSans.ttf", size);
            ASSERT_NE(font, nullptr);
            engine::TextLines lines;
            engine::LayoutText(font, c.text, 0, 1, lines);
            TTF_CloseFont(font);
            if (lines.width <= c.width && lines.height <= c.height) {
                expected = size;
                break;
            }
        }
        EXPECT_EQ(raster->pixelSize, expected);
        EXPECT_GT(raster->width, 0);
        EXPECT_LE(raster->width, c.width);
    }
    // Four drawn sizes and every size tried: a few fonts for each face, and one for measuring.
    EXPECT_LE(fonts.openFonts(), 2 * (engine::FontCache::kFontsPerFace + 1));
}

// A label's pixels, drawn at the top left of `surface`.
std::vector<SDL_Color> Pixels(TestSurface& surface, const engine::TextRaster& raster) {
    SDL_SetRenderDrawColor(surface.sdl, 0, 0, 0, 255);
    SDL_RenderClear(surface.sdl);
    const SDL_Rect to{0, 0, raster.width, raster.height};
    SDL_RenderCopy(surface.sdl, raster.texture, nullptr, &to);
    std::vector<SDL_Color> pixels;
    for (int y = 0; y < raster.height; ++y)
        for (int x = 0; x < raster.width; ++x) pixels.push_back(surface.Pixel(x, y));
    return pixels;
}

TEST(TextFitting, ALabelLooksTheSameWhateverSizesTheFontWasTurnedToBefore) {
    TestSurface surface(400, 100);
    struct Owner : engine::Referable {};
    Owner first, again, others[5];
    engine::TextStyle style;
    style.pixelSize = 23;
    style.bold = true;
    const char* text = "Distance 1234 m";

    engine::FontCache freshFonts;  // this size is the only one it ever had
    engine::TextCache fresh(surface.sdl, freshFonts);
    const engine::TextRaster* alone = fresh.ForLabel(first, text, style);
    ASSERT_NE(alone, nullptr);
    const std::vector<SDL_Color> expected = Pixels(surface, *alone);

    engine::FontCache fonts;
    engine::TextCache texts(surface.sdl, fonts);
    // More sizes than the face keeps fonts for: the last label's font was turned from another size.
    const int sizes[] = {61, 9, 33, 47, 15};
    static_assert(std::size(sizes) > engine::FontCache::kFontsPerFace);
    for (size_t i = 0; i < std::size(sizes); ++i) {
        engine::TextStyle other = style;
        other.pixelSize = sizes[i];
        texts.ForLabel(others[i], "Credits 50 CR", other);
    }
    const engine::TextRaster* turned = texts.ForLabel(again, text, style);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->width, alone->width);
    EXPECT_EQ(turned->height, alone->height);
    const std::vector<SDL_Color> got = Pixels(surface, *turned);
    ASSERT_EQ(got.size(), expected.size());
    int differing = 0;
    for (size_t i = 0; i < got.size(); ++i)
        differing += got[i].r != expected[i].r || got[i].g != expected[i].g || got[i].b != expected[i].b;
    EXPECT_EQ(differing, 0);
}

}  // namespace
