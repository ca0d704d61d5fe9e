#pragma once
// What a root canvas's layout pass last saw, element by element, so that the pass can be skipped on the
// many frames where nothing it reads has moved. Each entry is one object the pass visits (in the order
// it visits them) with its layout components looked up once, and the inputs the pass reads from it: the
// local position, the rectangle's fields, the fitter's and the layout group's settings. The canvas
// keeps its own settings and the screen it covers alongside. The entries are reused from frame to frame;
// they only grow when the tree does.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/screen.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_layout_group.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class RectTransform;

class CanvasLayoutCache {
public:
    // Compares what the layout pass would read now with what was seen last time and remembers the
    // current state. True if anything differs (or the tree was never seen).
    bool Refresh(Canvas& canvas);
    // The canvas's layout pass over the remembered elements (call right after Refresh).
    void LayoutElements(Canvas& canvas);

    // What the pass reads from one element (public only so that it can be checked to be plain bytes).
    struct ElementState {
        Vec2 localPosition{};
        Vec2 anchorMin{}, anchorMax{}, pivot{}, anchoredPosition{}, sizeDelta{};
        bool fitterLive = false, groupLive = false;
        FitMode horizontalFit = FitMode::Unconstrained, verticalFit = FitMode::Unconstrained;
        RectOffset padding;
        float spacing = 0;
        TextAnchor childAlignment = TextAnchor::UpperLeft;
        bool childControlWidth = false, childControlHeight = false;
        bool childForceExpandWidth = false, childForceExpandHeight = false;
    };

private:
    struct Entry {
        GameObject* object = nullptr;
        int parent = -1;  // index of the entry it is laid out in, -1 for the canvas itself
        std::size_t componentCount = 0;
        const Component* firstComponent = nullptr;
        const Component* lastComponent = nullptr;
        RectTransform* rect = nullptr;
        ContentSizeFitter* fitter = nullptr;
        HorizontalLayoutGroup* group = nullptr;
        ElementState seen;
        Vec2 size{}, effectivePivot{0.5f, 0.5f};  // the frame its children are laid out in (during a pass)
    };
    struct CanvasState {
        int renderMode = -1, scaleMode = -1;
        Vec2 referenceResolution{};
        float matchWidthOrHeight = 0, scaleFactor = 0;
        bool fitSafeArea = false;
        int screenWidth = -1, screenHeight = -1;
        Rect safeArea{};
        std::uint32_t transformVersion = 0;
        const GameObject* parent = nullptr;
        bool operator==(const CanvasState& o) const;
    };

    void Visit(GameObject& object, int parent, std::size_t& count, bool& changed);
    static void LookUp(Entry& e, GameObject& object);
    static void Read(const Entry& e, ElementState& into);

    std::vector<Entry> _entries;
    CanvasState _canvas;
};

}  // namespace engine
