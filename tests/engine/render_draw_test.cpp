// What the renderer puts on screen: sorting, tint, texture filtering, repeated mesh textures, and
// what it keeps in its picture cache.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/render/tiled_mesh.h"
#include "tests/engine/render_test_surface.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// A rectangle `width` x `height` units whose picture repeats once per unit.
class TestQuadMesh : public engine::Component, public engine::MeshSource {
    VR_COMPONENT(TestQuadMesh)
public:
    // Replaces the whole mesh and raises the version, which is how a renderer that keeps cut
    // geometry learns that it is out of date. The texture coordinates go past 1 on purpose: a
    // width of 8 runs u from 0 to 8, which repeats the picture eight times.
    void Build(float width, float height, const std::string& texture) {
        _mesh.Clear();
        _mesh.texture = texture;
        // Picture rows run downwards while y runs up.
        _mesh.vertices = {{{0, 0}, {0, 0}},
                          {{width, 0}, {width, 0}},
                          {{width, height}, {width, -height}},
                          {{0, height}, {0, -height}}};
        // Two triangles that share the diagonal from corner 0 to corner 2.
        _mesh.indices = {0, 1, 2, 0, 2, 3};
        ++_version;
    }
    int MeshCount() const override { return 1; }
    const engine::Mesh& GetMesh(int) const override { return _mesh; }
    unsigned MeshVersion() const override { return _version; }

private:
    engine::Mesh _mesh;
    unsigned _version = 0;
};

const char* const kWheel = "art/rover/wheel_basic.svg";

// A 200 x 200 surface with the camera at the origin, so world (0, 0) is the middle of the window
// and a world point (x, y) lands near pixel (100 + 20x, 100 - 20y). The tests work out their pixel
// ranges from this.
class Drawing : public ::testing::Test {
protected:
    Drawing() : surface(200, 200), renderer(surface.sdl) {
        world.Scenes().CreateEmptyScene("draw");
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;  // 20 pixels per unit on 200 x 200
        camera->backgroundColor = engine::Color::Black();
    }
    // At the origin and the default zoom the 4 x 4 units cover pixels 60 to 140 both ways, so
    // sprites placed there overlap completely and the middle pixel shows the top one.
    engine::SpriteRenderer* Sprite(const std::string& name, Vec3 at, engine::Color tint, int order) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        auto* s = o->AddComponent<engine::SpriteRenderer>();
        s->sprite = kWheel;
        s->size = {4, 4};
        s->color = tint;
        s->sortingOrder = order;
        return s;
    }
    void Draw() {
        world.Step(1.0f / 60.0f);
        renderer.Draw(world);
    }
    // Declared before renderer, which is built from surface.sdl; in this order the surface is also
    // destroyed after the renderer.
    TestSurface surface;
    engine::World world;
    engine::Renderer renderer;
    engine::Camera* camera = nullptr;
};

// The sprites are tinted pure red and pure blue, so the stronger channel of the middle pixel names
// the upper one. Equal channels, such as bare black background, count as not red.
bool RedOnTop(const TestSurface& s) {
    SDL_Color c = s.Pixel(100, 100);
    return c.r > c.b;
}

TEST_F(Drawing, LayerThenOrderThenDepthDecideWhatIsOnTop) {
    auto* red = Sprite("Red", {0, 0, 0}, {1, 0, 0, 1}, 1);
    auto* blue = Sprite("Blue", {0, 0, 0}, {0, 0, 1, 1}, 0);
    Draw();
    EXPECT_TRUE(RedOnTop(surface)) << "higher order";
    // Blue still has the lower order, 0 against 1, so only the layer can put it on top.
    blue->sortingLayer = 1;
    Draw();
    EXPECT_FALSE(RedOnTop(surface)) << "a higher layer beats any order";
    // Layer and order are now equal for both, which leaves depth to decide: the larger z is
    // farther away.
    blue->sortingLayer = 0;
    blue->sortingOrder = 1;
    red->transform().SetPosition(Vec3{0, 0, 2});
    Draw();
    EXPECT_FALSE(RedOnTop(surface)) << "same order: the farther one is drawn first";
    red->transform().SetPosition(Vec3{0, 0, -2});
    Draw();
    EXPECT_TRUE(RedOnTop(surface));
    red->SetEnabled(false);
    Draw();
    EXPECT_FALSE(RedOnTop(surface)) << "a disabled sprite is not drawn";
}

// Distinct colours along the middle row of a 4-unit sprite drawn from an 8-pixel texture.
int DistinctColoursAcross(const TestSurface& s) {
    std::set<Uint32> colours;
    // The sprite covers columns 60 to 140; two at each side are left out so that its edges,
    // blended with the background, add no colours.
    for (int x = 62; x < 138; ++x) {
        SDL_Color c = s.Pixel(x, 100);
        // Packs the three channels into one number and leaves alpha out.
        colours.insert((Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b);
    }
    return static_cast<int>(colours.size());
}

TEST_F(Drawing, PointFilteringShowsTexelsAndBilinearBlendsThem) {
    auto* wheel = Sprite("Wheel", {0, 0, 0}, engine::Color::White(), 0);
    // 8 texels stretch over 80 pixels, so each texel is ten pixels wide.
    wheel->textureSize = 8;  // magnified ten times
    wheel->filter = engine::FilterMode::Point;
    Draw();
    int point = DistinctColoursAcross(surface);
    wheel->filter = engine::FilterMode::Bilinear;
    Draw();
    int bilinear = DistinctColoursAcross(surface);
    // One row crosses at most 8 texels, so unblended sampling cannot give more than 8 colours.
    EXPECT_LE(point, 8);
    EXPECT_GT(bilinear, 2 * point);
}

TEST_F(Drawing, VectorArtIsRasterisedPerDrawnSizeAndReused) {
    Sprite("Wheel", {0, 0, 0}, engine::Color::White(), 0);
    engine::TextureCache& cache = renderer.textures();
    for (int i = 0; i < 5; ++i) Draw();
    EXPECT_EQ(cache.rasterizations(), 1);
    // 5 / 5.04 shrinks the 80-pixel wheel to about 79.4, close enough for the kept raster to
    // serve.
    camera->orthographicSize = 5.04f;  // under one percent smaller on screen
    Draw();
    EXPECT_EQ(cache.rasterizations(), 1);
    camera->orthographicSize = 2.5f;  // twice as large
    Draw();
    EXPECT_EQ(cache.rasterizations(), 1) << "the frame draws the kept size scaled, no wait";
    EXPECT_EQ(cache.pendingPrefetches(), 1u) << "the new size is made on a worker";
    // Waits for the worker, so that the next frame is sure to find the new size and the count does
    // not depend on timing.
    cache.FinishPrefetches();
    Draw();
    EXPECT_EQ(cache.rasterizations(), 2);
    camera->orthographicSize = 5;
    Draw();
    EXPECT_EQ(cache.rasterizations(), 2) << "the first size is still kept";
    // Both sizes were made from a single read of the file.
    EXPECT_EQ(cache.fileLoads(), 1);
}

TEST_F(Drawing, PngIsLoadedOnceAndMissingPicturesAreReportedOnce) {
    auto dir = std::filesystem::temp_directory_path() / "vr-render-draw-test";
    std::filesystem::create_directories(dir / "art");
    // Green on the right half, transparent on the left: drawn trimmed, it must still sit in place.
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    // Cleared to transparent first, since only the right half is filled afterwards.
    SDL_FillRect(png, nullptr, SDL_MapRGBA(png->format, 0, 0, 0, 0));
    SDL_Rect right{8, 0, 8, 8};
    SDL_FillRect(png, &right, SDL_MapRGBA(png->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(png, (dir / "art" / "green.png").string().c_str()), 0);
    SDL_FreeSurface(png);
    // Makes the temporary folder a place where "art/green.png" can be found.
    engine::Resources::AddRoot(dir.string());

    auto* green = Sprite("Green", {0, 0, 0}, engine::Color::White(), 0);
    green->sprite = "art/green.png";
    green->size = {};  // natural size at 100 pixels per unit: 0.16 x 0.08 units
    EXPECT_NEAR(green->bounds().size.x, 0.16f, 1e-5f);
    for (int i = 0; i < 3; ++i) Draw();
    // Now 100 pixels per unit, the same as the sprite's natural scale, so one picture pixel covers
    // one window pixel and the columns below can be named exactly.
    camera->orthographicSize = 1;
    Draw();
    EXPECT_EQ(renderer.textures().fileLoads(), 1);
    EXPECT_EQ(renderer.textures().rasterizations(), 1) << "a bitmap is never redone for a new size";
    // 16 x 8 pixels around the centre: x 92..108.
    EXPECT_GT(surface.Pixel(104, 100).g, 200);
    // Column 96 lies in the transparent left half and 110 just past the right edge at 108. If
    // trimming moved or stretched the green part, one of these would catch it.
    EXPECT_LT(surface.Pixel(96, 100).g, 10);
    EXPECT_LT(surface.Pixel(110, 100).g, 10);

    // Starts listening before the first draw of the missing picture, so both frames are heard and
    // the single report is a real count.
    engine::LogCapture log;
    green->sprite = "art/no_such_picture.svg";
    Draw();
    Draw();
    EXPECT_EQ(log.Count("no_such_picture"), 1);
    std::filesystem::remove_all(dir);
}

// The area the cut geometry covers, checking that every texture coordinate lies inside one tile.
float CoveredArea(const engine::TiledGeometry& g) {
    // A gap between pieces lowers the sum and an overlap raises it, so comparing it with the
    // mesh's own area checks both.
    float area = 0;
    auto inTile = [](Vec2 uv) { return uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1; };
    for (size_t t = 0; t < g.indices.size(); t += 3) {
        const auto& a = g.vertices[size_t(g.indices[t])];
        const auto& b = g.vertices[size_t(g.indices[t + 1])];
        const auto& c = g.vertices[size_t(g.indices[t + 2])];
        // Half the cross product of two sides; the absolute value makes the winding irrelevant.
        area += std::fabs(Vec2::Cross(b.position - a.position, c.position - a.position)) * 0.5f;
        for (auto* v : {&a, &b, &c}) EXPECT_TRUE(inTile(v->uv)) << v->uv.x << ", " << v->uv.y;
    }
    for (const auto& r : g.rects) {
        area += r.local.width * r.local.height;
        EXPECT_TRUE(inTile(r.uvTopLeft) && inTile(r.uvBottomRight));
        // Strictly smaller, so an empty or mirrored rectangle fails as well.
        EXPECT_LT(r.uvTopLeft.x, r.uvBottomRight.x);
        EXPECT_LT(r.uvTopLeft.y, r.uvBottomRight.y) << "the picture's top at the rectangle's top";
    }
    return area;
}

// A strip of `columns` columns 1 unit wide from y = 0 up to a sloping top, mapped with
// uv = (x, -y) / 2 turned by `uvTurn` degrees (picture rows run downwards).
engine::Mesh Columns(int columns, float uvTurn) {
    engine::Mesh mesh;
    // A scale of 0.5 makes one tile 2 x 2 units, and the negative y turns the rows downwards.
    engine::Affine2 toUv = engine::Affine2::Trs({0, 0}, uvTurn, {0.5f, -0.5f});
    for (int i = 0; i <= columns; ++i) {
        // Top heights cycle through 3.0, 3.4 and 3.8, so no column has a level top.
        Vec2 top{float(i), 3.0f + 0.4f * float(i % 3)}, bottom{float(i), 0};
        mesh.vertices.push_back({top, toUv.Apply(top)});
        mesh.vertices.push_back({bottom, toUv.Apply(bottom)});
    }
    for (int i = 0; i < columns; ++i) {
        // Vertices were added in pairs, top then bottom: a is the top left, a + 1 the bottom left,
        // a + 2 the top right and a + 3 the bottom right.
        int a = 2 * i;
        mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    return mesh;
}

TEST(TiledMesh, RepeatingPictureIsCutIntoTilesThatCoverTheMeshExactly) {
    engine::TiledGeometry g;
    engine::Mesh quad;
    // 6 units wide with u from 0 to 3, and 2 high with v covering one tile: three tiles of 2 x 2
    // units, 12 square units in all.
    quad.vertices = {{{0, 0}, {0, 1}}, {{6, 0}, {3, 1}}, {{6, 2}, {3, 0}}, {{0, 2}, {0, 0}}};
    quad.indices = {0, 1, 2, 0, 2, 3};
    engine::BuildTiledGeometry(quad, g);
    EXPECT_NEAR(CoveredArea(g), 12.0f, 1e-4f);
    EXPECT_EQ(g.rects.size(), 3u) << "an upright mapping cuts into whole upright tiles";
    EXPECT_TRUE(g.indices.empty());
    EXPECT_NEAR(g.unitsPerTile.x, 2.0f, 1e-4f);
    EXPECT_NEAR(g.unitsPerTile.y, 2.0f, 1e-4f);

    engine::Mesh hills = Columns(9, 0);
    float area = 0;
    // Each column is a trapezoid 1 wide, so its area is the mean of its two side heights. The
    // first has sides 3.0 and 3.4, giving 3.2; all nine come to 30.6.
    for (int i = 0; i < 9; ++i) area += 3.0f + 0.2f * float(i % 3 + (i + 1) % 3);
    // The same g is filled again, so the checks also show that nothing of the earlier mesh remains
    // in it.
    engine::BuildTiledGeometry(hills, g);
    EXPECT_NEAR(CoveredArea(g), area, 1e-3f);
    EXPECT_FALSE(g.rects.empty());
    EXPECT_FALSE(g.indices.empty()) << "the sloping tops stay triangles";

    // Only the picture is turned, not the outline, so the expected area stays the same.
    engine::BuildTiledGeometry(Columns(9, 30), g);
    EXPECT_NEAR(CoveredArea(g), area, 1e-3f);
    EXPECT_TRUE(g.rects.empty()) << "a turned picture cannot be copied upright";

    engine::LogCapture log;
    // Ten million repeats across the quad; the builder must warn about such a mapping.
    quad.vertices[1].uv = {1e7f, 1};
    quad.vertices[2].uv = {1e7f, 0};
    engine::BuildTiledGeometry(quad, g);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "too often"));
}

// A hilly fill triangulated as a fan from one bottom corner, the long slanted triangles an outline
// triangulation gives: cutting it into tiles and upright bands must not open pinholes between pieces.
class FanFill : public engine::Component, public engine::MeshSource {
    VR_COMPONENT(FanFill)
public:
    // Vertex 0 is the bottom left corner, 1 to 33 follow the hilltop from x = -4 to 4 in steps of
    // 0.25, and 34 is the bottom right corner. The index loops rely on this numbering.
    FanFill() {
        _mesh.texture = "art/terrain/fill_rock.svg";
        _mesh.vertices.push_back({{-4, -4.5f}, {-2, 2.25f}});
        for (int i = 0; i <= 32; ++i) {
            Vec2 p{-4 + 0.25f * float(i), Top(-4 + 0.25f * float(i))};
            _mesh.vertices.push_back({p, Vec2{p.x, -p.y} / 2});
        }
        _mesh.vertices.push_back({{4, -4.5f}, {2, 2.25f}});
        for (int i = 1; i <= 32; ++i) _mesh.indices.insert(_mesh.indices.end(), {0, i + 1, i});
        // Closes the fan with the triangle between the last hilltop point and the bottom right
        // corner.
        _mesh.indices.insert(_mesh.indices.end(), {0, 34, 33});
    }
    static float Top(float x) { return -1 + 0.6f * std::sin(x * 1.7f); }
    int MeshCount() const override { return 1; }
    const engine::Mesh& GetMesh(int) const override { return _mesh; }
    // The mesh is built once in the constructor and never changes, so a constant version is
    // enough.
    unsigned MeshVersion() const override { return 1; }

private:
    engine::Mesh _mesh;
};

TEST_F(Drawing, CutUpFillHasNoPinholes) {
    // Magenta behind the fill makes any gap show as a pure (255, 0, 255) pixel, which the loop
    // below counts.
    camera->backgroundColor = {1, 0, 1, 1};
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<FanFill>();
    ground->AddComponent<engine::MeshRenderer>();
    Draw();
    int holes = 0;
    // The fill spans columns 20 to 180; the scan stays 4 pixels inside so that its outer edges are
    // not taken for holes.
    for (int x = 24; x < 176; ++x) {
        // Half a pixel is added to sample the curve at the pixel's centre.
        float worldX = (x + 0.5f - 100) / 20.0f;
        // Turns the hill's height into a row and starts 3 rows below it, clear of the edge. At x =
        // 100 the height is about -0.97, which is row 119, so the scan begins at 122. It ends
        // before 186, short of the fill's bottom at row 190.
        int top = int(100 - FanFill::Top(worldX) * 20) + 3;
        for (int y = top; y < 186; ++y) {
            SDL_Color c = surface.Pixel(x, y);
            holes += c.r == 255 && c.g == 0 && c.b == 255;
        }
    }
    EXPECT_EQ(holes, 0);
}

TEST_F(Drawing, MeshIsDrawnWithItsRepeatedPictureAndCutOncePerVersion) {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition(Vec3{-4, -4, 0});
    auto* quad = ground->AddComponent<TestQuadMesh>();
    quad->Build(8, 3, "art/terrain/fill_rock.svg");
    auto* mesh = ground->AddComponent<engine::MeshRenderer>();
    Draw();
    Draw();
    // The second frame had the same mesh version, so the cut geometry was reused.
    EXPECT_EQ(mesh->rebuilds(), 1);
    // The 8 x 3 unit fill covers x 20..180 and y 120..180 on screen; above it is background.
    EXPECT_GT(surface.CountDiffering(22, 122, 178, 178, {0, 0, 0, 255}), 150 * 50);
    EXPECT_EQ(surface.CountDiffering(22, 20, 178, 115, {0, 0, 0, 255}), 0);
    // One unit high instead of three: the top drops from row 120 to row 160, so rows 122 to 138
    // must be background again.
    quad->Build(8, 1, "art/terrain/fill_rock.svg");
    Draw();
    EXPECT_EQ(mesh->rebuilds(), 2);
    EXPECT_EQ(surface.CountDiffering(22, 122, 178, 138, {0, 0, 0, 255}), 0)
        << "the lower mesh no longer reaches up there";
}

TEST_F(Drawing, GroundTilesBetweenWholePixelsShowTheirPictureUnblurred) {
    // 20.4 pixels to a unit: the fill's picture is rasterised 20 pixels wide, and every few tiles one
    // spans 21 window pixels. Each still shows its picture's own pixels, not a rescaled blend of them.
    camera->orthographicSize = 100 / 20.4f;
    const char* fill = "art/terrain/fill_rock.svg";
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition(Vec3{-4, -4, 0});
    ground->AddComponent<TestQuadMesh>()->Build(8, 3, fill);
    ground->AddComponent<engine::MeshRenderer>();
    Draw();

    auto file = engine::Resources::Resolve(fill);
    ASSERT_TRUE(file);
    SDL_RWops* rw = SDL_RWFromFile(file->c_str(), "rb");
    // Rasterises the file at the width the renderer is expected to choose; a height of 0 lets
    // SDL_image derive it from the picture's proportions.
    SDL_Surface* loaded = rw ? IMG_LoadSizedSVG_RW(rw, 20, 0) : nullptr;
    // The sized SVG loader does not close the stream, so it is closed here, also when loading
    // failed.
    if (rw) SDL_RWclose(rw);
    ASSERT_NE(loaded, nullptr);
    // A known 32-bit format lets each pixel be read as one Uint32 with red, green and blue in the
    // low 24 bits, the same layout the window pixels are packed into below.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->w, 20);
    // The colours that occur in the picture at this size. Rescaling would blend neighbouring
    // pixels into shades that are mostly not among them.
    std::set<Uint32> own;
    // The pitch counts bytes, so it is divided by 4 to step through rows of 32-bit pixels.
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x)
            own.insert(static_cast<const Uint32*>(picture->pixels)[y * picture->pitch / 4 + x] & 0xffffff);
    }
    SDL_FreeSurface(picture);

    // The fill covers x 18.4..181.6 and y 120.4..181.6.
    int foreign = 0;
    // Stays inside the fill's fractional edges, where a pixel could be only partly covered.
    for (int y = 122; y < 180; ++y) {
        for (int x = 20; x < 180; ++x) {
            const SDL_Color c = surface.Pixel(x, y);
            foreign += !own.count((Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b);
        }
    }
    EXPECT_EQ(foreign, 0);
}

}  // namespace
