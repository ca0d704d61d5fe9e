#include "engine/render/renderer.h"

#include "engine/core/world.h"

namespace engine {

Renderer::Renderer(SDL_Renderer* sdl) : _sdl(sdl) {}
Renderer::~Renderer() = default;

void Renderer::Draw(World&) {
    SDL_SetRenderDrawColor(_sdl, 40, 44, 60, 255);
    SDL_RenderClear(_sdl);
}

}  // namespace engine
