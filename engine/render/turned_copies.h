#pragma once
// Turned pictures made ahead on worker threads. SDL's software renderer turns a picture pixel by pixel
// on every draw (after rescaling it when it is drawn at another size): at 1920x1080 the rover's chassis
// and wheels alone cost a quarter of the frame. Before the world is drawn, the frame asks here for the
// turned copies it will draw; workers make each through a software renderer of their own on a texture
// of the window's renderer while the main thread draws the sky, the layers and the ground under them,
// and the draw then only blends the finished copy.
//
// A copy holds the very pixels SDL's own turned draw would blend (the same turn of the same pixels at
// the same size, about the same centre), placed where it would place them, with the tint applied where
// SDL applies it: what shows is the same to the pixel. A draw nobody asked for, or one that differs
// from what was asked for in any way, is drawn the usual way.
//
// A copy is kept after its frame: a picture drawn again turned the same (debris come to rest, a
// wheel standing still), wherever it is drawn, is drawn from it without being turned again. A picture
// drawn at another size than its texture's, evenly each way (a dust puff growing from a larger
// raster), is turned at its texture's size and the copy drawn scaled, so that one copy serves all the
// sizes it grows through; it differs from SDL's draw, which scales first and turns after, by a shade
// of the filtering at its rim.
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/render/raster_workers.h"

namespace engine {

// A turned copy as SDL_RenderCopyExF takes it: the rectangle turned about its centre, the angle in
// degrees (clockwise on screen) and the mirroring.
struct TurnedPlacement {
    SDL_FRect dst{0, 0, 0, 0};
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    bool operator==(const TurnedPlacement& o) const {
        return dst.x == o.dst.x && dst.y == o.dst.y && dst.w == o.dst.w && dst.h == o.dst.h &&
               angle == o.angle && flip == o.flip;
    }
};

class TurnedCopies {
public:
    // Works for a software renderer drawn at scale 1 (a renderer with a graphics card turns pictures
    // for nothing); VR_TURNED_AHEAD=0 turns it off, to compare.
    explicit TurnedCopies(SDL_Renderer* sdl, int threads = DefaultThreads());
    ~TurnedCopies();
    TurnedCopies(const TurnedCopies&) = delete;
    TurnedCopies& operator=(const TurnedCopies&) = delete;

    bool enabled() const { return _enabled; }
    // One worker for each core this process may run on beside the main thread's, at most four: more
    // would only take turns with the main thread, which draws what they turn.
    static int DefaultThreads();

    // Before the draws: a worker starts turning `texture` (the whole of it) as it will be drawn, with
    // this colour and alpha modulation and blend mode. Only streaming textures can be read here; any
    // other is drawn the usual way.
    void Request(SDL_Texture* texture, const TurnedPlacement& at, SDL_Color mod, SDL_BlendMode mode);
    // After the requests: the workers start on them, the last to be drawn first. The main thread,
    // which draws them in order, turns the first ones itself when no worker got to them yet, and the
    // two meet somewhere between instead of the main thread waiting on the workers.
    void StartTurning();
    // Draws `texture` from the copy asked for with the same arguments this frame, once it is ready;
    // false when there is none (the caller draws it itself).
    bool Draw(SDL_Texture* texture, const TurnedPlacement& at, SDL_Color mod, SDL_BlendMode mode);
    // After the frame's draws: copies not drawn are dropped, and textures not used for a while go.
    void EndFrame();

    // A draw whose copy no worker has started yet is turned the usual way (it costs what it always
    // did). With `wait`, it waits for the copy instead, made on this thread if need be: what is drawn
    // from where then does not depend on how fast the workers are (tests).
    void SetWaitForCopies(bool wait) { _wait = wait; }

    long drawnFromCopies() const { return _drawn; }
    // Of those, how many were drawn from a copy kept from an earlier frame.
    long drawnFromKeptCopies() const { return _drawnKept; }
    // What the textures kept for copies hold, in bytes. They, and the pictures a frame's copies are
    // made from, stay within a quarter of the window's pixels each: past that, pictures are turned
    // the usual way.
    size_t bytes() const;

private:
    struct Look;
    struct Slot;
    struct Copy;
    Slot* SlotFor(int w, int h);
    // A free slot holding, from an earlier frame, the copy `look` asks for.
    Slot* KeptCopy(const Look& look);
    // Reads the picture's pixels and finds the copy a slot, if the budget leaves room for it.
    bool Prepare(Copy& copy);

    SDL_Renderer* _sdl;
    bool _enabled = false;
    RasterWorkers _workers;
    std::vector<std::unique_ptr<Slot>> _slots;
    std::vector<std::unique_ptr<Copy>> _copies;  // this frame's, in the order they are drawn
    size_t _next = 0;                            // the first copy not drawn yet
    size_t _submitted = 0;                       // how many of them the workers have
    // What the copies may take: the textures kept, and this frame's copies with their pictures.
    size_t _budget = 0;
    size_t _frameBytes = 0;
    long _frame = 0;
    long _drawn = 0;
    long _drawnKept = 0;
    bool _wait = false;
    // The looks of the copies the main thread turned itself, this frame and the one before.
    std::vector<Look> _wanted, _wantedBefore;
};

}  // namespace engine
