#pragma once
// Places the active children of its element side by side, left to right, inside the padding. Children
// keep their own widths unless the group controls them (then they share the row equally when
// childForceExpandWidth is set); heights likewise, filling the row when controlled and expanded.
// Children left over or short of the row are placed by childAlignment.
#include "engine/core/component.h"
#include "engine/ui/text_anchor.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    void Fields(FieldVisitor& v) {
        v("left", left);
        v("right", right);
        v("top", top);
        v("bottom", bottom);
    }
};

class HorizontalLayoutGroup : public Component {
    VR_COMPONENT(HorizontalLayoutGroup)
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void Fields(FieldVisitor& v) override;
    void Awake() override;

    // Sets the children's rectangles for a group of this size (the canvas layout pass calls it).
    void Arrange(Vec2 size);
    // The width the children need: padding, their widths and the spacing between them.
    float PreferredWidth() const;
    float PreferredHeight() const;
};

}  // namespace engine
