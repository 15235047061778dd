/*
 * Computes where a layout group's children go and how large the group must be to hold them.
 * Arrange works in lengths measured right and down from the top-left corner, and Place turns those
 * into anchors, size and pivot offset. The children are changed in place, while the group itself
 * is only read. ContentSize reports a size and leaves applying it to the caller.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {

float Finite(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

} // namespace

void LayoutGroup::Place(RectTransform& child, float left, float top, Vector2 size) {
    // Both anchors sit on the parent's top-left corner, so sizeDelta is the full size. Y points
    // up, hence the minus sign: left 10, top 20, size 100 by 40 and a centred pivot give the
    // position (60, -40).
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = size;
    child.anchoredPosition = {left + size.x * child.pivot.x, -(top + size.y * (1 - child.pivot.y))};
}

// Lengths along the line are "main", across it "cross"; the vertical case reads the same
// code with the axes swapped.
void LinearLayoutGroup::Arrange(Vector2 size, std::span<RectTransform* const> children) const {
    // Also keeps the division by n below from dividing by zero.
    if (children.empty())
        return;
    const float gap = Finite(spacing);
    const float mainLead = m_horizontal ? padding.left : padding.top;
    const float crossLead = m_horizontal ? padding.top : padding.left;
    const float mainInner = (m_horizontal ? size.x - padding.left - padding.right
                                          : size.y - padding.top - padding.bottom);
    const float crossInner = (m_horizontal ? size.y - padding.top - padding.bottom
                                           : size.x - padding.left - padding.right);
    const float mainAlign =
        m_horizontal ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
    const float crossAlign =
        m_horizontal ? VerticalFractionFromTop(childAlignment) : HorizontalFraction(childAlignment);
    const float n = float(children.size());
    // An inner length of 320 with three children and a gap of 10 gives (320 - 20) / 3 = 100 each.
    // When the gaps alone exceed the inner length, the children shrink to 0 rather than going
    // negative.
    const float shared = std::max(0.0f, (mainInner - gap * (n - 1)) / n);

    auto mainOf = [&](const RectTransform& c) {
        return expandChildren ? shared : Finite(m_horizontal ? c.sizeDelta.x : c.sizeDelta.y);
    };
    auto crossOf = [&](const RectTransform& c) {
        return stretchChildren ? std::max(0.0f, crossInner)
                               : Finite(m_horizontal ? c.sizeDelta.y : c.sizeDelta.x);
    };

    float total = gap * (n - 1);
    for (const RectTransform* c : children)
        total += mainOf(*c);
    float along = mainLead + (mainInner - total) * mainAlign;
    for (RectTransform* c : children) {
        float m = mainOf(*c), x = crossOf(*c);
        float across = crossLead + (crossInner - x) * crossAlign;
        if (m_horizontal)
            Place(*c, along, across, {m, x});
        else
            Place(*c, across, along, {x, m});
        along += m + gap;
    }
}

Vector2 LinearLayoutGroup::ContentSize(Vector2, std::span<RectTransform* const> children) const {
    // Lengths add up along the line, while across it the largest child decides. The children's
    // sizeDelta is read even when expandChildren or stretchChildren is set.
    float main = 0, cross = 0;
    for (const RectTransform* c : children) {
        main += Finite(m_horizontal ? c->sizeDelta.x : c->sizeDelta.y);
        cross = std::max(cross, Finite(m_horizontal ? c->sizeDelta.y : c->sizeDelta.x));
    }
    if (!children.empty())
        main += Finite(spacing) * float(children.size() - 1);
    float w = padding.left + padding.right + (m_horizontal ? main : cross);
    float h = padding.top + padding.bottom + (m_horizontal ? cross : main);
    return {w, h};
}

int GridLayoutGroup::Columns(Vector2 size, size_t count) const {
    // Bounds the count before it is narrowed to int.
    const int n = int(std::min<size_t>(count, 1u << 20));
    const int fixed = std::max(1, constraintCount);
    switch (constraint) {
    case GridConstraint::FixedColumnCount:
        return fixed;
    case GridConstraint::FixedRowCount:
        // Division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        return std::max(1, (n + fixed - 1) / fixed);
    case GridConstraint::Flexible:
        break;
    }
    float step = Finite(cellSize.x) + Finite(spacing.x);
    // A row has one gap fewer than it has cells, so one spacing is added to let every column count
    // as cell plus gap. With 320 inside, cells of 100 and a gap of 10, 330 / 110 fits 3 columns;
    // 320 / 110 would give only 2.
    float inner = size.x - padding.left - padding.right + Finite(spacing.x);
    if (!(step > 0) || !std::isfinite(inner))
        return 1;
    // Clamped while still a float, so a huge quotient never reaches the int conversion. A cell
    // wider than the box still gets one column.
    return int(std::clamp(std::floor(inner / step), 1.0f, float(std::max(1, n))));
}

void GridLayoutGroup::Arrange(Vector2 size, std::span<RectTransform* const> children) const {
    if (children.empty())
        return;
    const Vector2 cell{Finite(cellSize.x), Finite(cellSize.y)};
    const Vector2 gap{Finite(spacing.x), Finite(spacing.y)};
    const int columns = Columns(size, children.size());
    // Fixed columns can outnumber the children. Aligning by the occupied ones centres 2 children
    // in a 5-column grid as a block of 2.
    const int used = std::min(columns, int(children.size()));
    const int rows = (int(children.size()) + columns - 1) / columns;
    const float blockW = float(used) * cell.x + float(used - 1) * gap.x;
    const float blockH = float(rows) * cell.y + float(rows - 1) * gap.y;
    const float innerW = size.x - padding.left - padding.right;
    const float innerH = size.y - padding.top - padding.bottom;
    const float left = padding.left + (innerW - blockW) * HorizontalFraction(childAlignment);
    const float top = padding.top + (innerH - blockH) * VerticalFractionFromTop(childAlignment);
    for (size_t i = 0; i < children.size(); ++i) {
        // Row-major order: with 3 columns, child 4 lands in row 1, column 1. A short last row
        // starts at the block's left edge and is not aligned separately.
        int r = int(i) / columns, c = int(i) % columns;
        Place(*children[i], left + float(c) * (cell.x + gap.x), top + float(r) * (cell.y + gap.y),
              cell);
    }
}

Vector2 GridLayoutGroup::ContentSize(Vector2 size, std::span<RectTransform* const> children) const {
    if (children.empty())
        return {padding.left + padding.right, padding.top + padding.bottom};
    // Columns, used and rows must be derived as in Arrange, or the reported size would not match
    // the placed block. For a Flexible grid the current width decides the columns, and so the
    // height.
    const int columns = Columns(size, children.size());
    const int used = std::min(columns, int(children.size()));
    const int rows = (int(children.size()) + columns - 1) / columns;
    return {padding.left + padding.right + float(used) * Finite(cellSize.x) +
                float(used - 1) * Finite(spacing.x),
            padding.top + padding.bottom + float(rows) * Finite(cellSize.y) +
                float(rows - 1) * Finite(spacing.y)};
}

} // namespace Engine::UI
