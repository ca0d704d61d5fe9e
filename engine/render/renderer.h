#pragma once
// Draws the world and the interface with SDL's renderer.
#include <SDL.h>

namespace engine {

class World;

class Renderer {
public:
    explicit Renderer(SDL_Renderer* sdl);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame of `world` into the current target (the window or the offscreen surface).
    void Draw(World& world);
    SDL_Renderer* sdl() const { return _sdl; }

private:
    SDL_Renderer* _sdl;
};

}  // namespace engine
