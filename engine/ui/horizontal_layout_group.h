#pragma once
// Places the active children of its element side by side, left to right, inside the padding. Children
// keep their own widths unless the group controls them (then they share the row equally when
// childForceExpandWidth is set); heights likewise, filling the row when controlled and expanded.
// Children left over or short of the row are placed by childAlignment. The settings change through the
// setters, which mark the canvas's layout out of date.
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
    bool operator==(const RectOffset&) const = default;
};

class HorizontalLayoutGroup : public Component {
    VR_COMPONENT(HorizontalLayoutGroup)
public:
    const RectOffset& padding() const { return _padding; }
    void SetPadding(const RectOffset& padding);
    float spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment);
    bool childControlWidth() const { return _childControlWidth; }
    void SetChildControlWidth(bool control);
    bool childControlHeight() const { return _childControlHeight; }
    void SetChildControlHeight(bool control);
    bool childForceExpandWidth() const { return _childForceExpandWidth; }
    void SetChildForceExpandWidth(bool expand);
    bool childForceExpandHeight() const { return _childForceExpandHeight; }
    void SetChildForceExpandHeight(bool expand);

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Sets the children's rectangles for a group of this size (the canvas layout pass calls it).
    void Arrange(Vec2 size);
    // The width the children need: padding, their widths and the spacing between them.
    float PreferredWidth() const;
    float PreferredHeight() const;

private:
    template <class T>
    void Change(T& field, const T& value);

    RectOffset _padding;
    float _spacing = 0;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    bool _childControlWidth = false;
    bool _childControlHeight = false;
    bool _childForceExpandWidth = false;
    bool _childForceExpandHeight = false;
};

}  // namespace engine
