#pragma once
// Layout groups place the active children of their object (those with a RectTransform) on
// every layout pass of the UISystem, overwriting the children's anchors (set to the top-left
// corner), anchoredPosition and sizeDelta. Inactive children take no space. Children keep
// their own pivots. All lengths are canvas units.
//
// With `sizeToContent` the group also sets its own sizeDelta to fit its children plus padding
// (meant for content of a scroll view, whose anchors do not stretch).

#include "engine/ui/RectTransform.h"

#include <span>

namespace Engine::UI {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public UIComponent {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool sizeToContent = false;

    /// Places `children` in a box of `size`.
    virtual void Arrange(Vector2 size, std::span<RectTransform* const> children) const = 0;
    /// The size that holds `children`; `size` is the current size, for groups whose content
    /// depends on the width available.
    virtual Vector2 ContentSize(Vector2 size, std::span<RectTransform* const> children) const = 0;

protected:
    LayoutGroup() : UIComponent(UIKind::LayoutGroup) {}
    /// Puts a child's box at (left, top) from the top-left corner, with that size.
    static void Place(RectTransform& child, float left, float top, Vector2 size);
};

/// A row (horizontal) or a column (vertical) of children, `spacing` apart.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    /// Children share the length along the line equally instead of keeping their own.
    bool expandChildren = false;
    /// Children take the full breadth across the line instead of keeping their own.
    bool stretchChildren = false;

    void Arrange(Vector2 size, std::span<RectTransform* const> children) const override;
    Vector2 ContentSize(Vector2 size, std::span<RectTransform* const> children) const override;

protected:
    explicit LinearLayoutGroup(bool horizontal) : m_horizontal(horizontal) {}

private:
    bool m_horizontal;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(true) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(false) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

/// Cells of one size filled row by row from the top-left; the block of cells is aligned
/// inside the padded box by `childAlignment`. Flexible fits as many columns as the width holds.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void Arrange(Vector2 size, std::span<RectTransform* const> children) const override;
    Vector2 ContentSize(Vector2 size, std::span<RectTransform* const> children) const override;

private:
    int Columns(Vector2 size, size_t count) const;
};

} // namespace Engine::UI
