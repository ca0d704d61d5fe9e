#pragma once
// A software renderer drawing into a memory surface: rendering tests need no window or display.
#include <SDL.h>

#include <cstdlib>

#include "engine/platform/screen.h"

class TestSurface {
public:
    // `format`: the layout of the window's pixels (a desktop window's is RGB888, without alpha).
    TestSurface(int width, int height, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
        engine::Screen::SetSize(width, height);
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
        sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~TestSurface() {
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
    TestSurface(const TestSurface&) = delete;
    TestSurface& operator=(const TestSurface&) = delete;

    SDL_Color Pixel(int x, int y) const {
        Uint32 p = static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
        SDL_Color c;
        SDL_GetRGBA(p, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    // Pixels in the box whose colour differs from `background` by more than a little.
    int CountDiffering(int x0, int y0, int x1, int y1, SDL_Color background) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                SDL_Color c = Pixel(x, y);
                if (std::abs(c.r - background.r) + std::abs(c.g - background.g) +
                        std::abs(c.b - background.b) >
                    30)
                    ++n;
            }
        }
        return n;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
};
