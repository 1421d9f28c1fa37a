/*
 * Arranges a rect's children in a row, a column or a grid, in four steps that a rebuild runs in
 * order. The horizontal calculation collects the children that take part and totals their widths,
 * the horizontal set step applies widths, and the vertical pair then does the same for heights.
 * Later steps reuse the child list and totals stored by the first, so running them alone works on
 * old data. Row and column groups share one algorithm that treats its main axis and the cross axis
 * differently, while grids ignore what their children ask for and use a fixed cell size.
 */
#include "engine/ui/LayoutGroups.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine::ui {

// Rebuilds the child list that the later steps walk, so subclasses call this before adding up
// their own totals. Inactive children, children without a RectTransform and those that opt out of
// layout are left out and keep whatever position they have.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    for (const auto& child : GetGameObject()->Children()) {
        if (!child->ActiveInHierarchy()) continue;
        auto* rect = RectOf(child.get());
        if (rect && !LayoutUtility::IgnoresLayout(*rect)) rectChildren_.push_back(rect);
    }
    // Taken together with the list, so LateUpdate compares against the children this calculation
    // saw.
    signature_ = ChildSignature();
}

// Order-sensitive hash of the children, so a reorder counts as a change too. Active children with
// ids 5 and 9 give 5 * 31 + 9 = 164, the reverse order gives 284, and switching off the first
// gives 7 * 31 + 9 = 226.
size_t LayoutGroup::ChildSignature() const {
    size_t signature = 0;
    for (const auto& child : GetGameObject()->Children())
        signature = signature * 31 + (child->ActiveInHierarchy() ? static_cast<size_t>(child->GetInstanceID()) : 7u);
    return signature;
}

void LayoutGroup::LateUpdate() {
    // The stored signature only moves on in the horizontal calculation, so the group is marked
    // again each frame until a rebuild reaches it.
    if (ChildSignature() != signature_) SetDirty();
}

void LayoutGroup::SetDirty() {
    if (GetGameObject()) LayoutRebuilder::MarkLayoutForRebuild(Rect());
}

void LayoutGroup::SetTotals(Axis axis, float min, float preferred, float flexible) {
    totals_[static_cast<int>(axis)] = {min, preferred, flexible};
}

// Reads the anchor value as a cell in a 3 by 3 table, row by row, and returns 0, 0.5 or 1. Value 5
// is column 2 and row 1, giving 1 horizontally and 0.5 vertically. This depends on the order of
// the enum's values.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Finds where content starts, measured from the left or top edge. With 300 available, padding 10
// and 20, and content of 150, the surplus is 120; centred content starts at 10 + 60 = 70. Content
// that is too large makes the surplus negative, so centred or end-aligned content spills over the
// starting edge as well.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    float available = Rect()->GetRect().Size()[axis];
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// Children are anchored to the parent's top-left so positions read as offsets from there.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) const {
    Vec2 anchorMin = child->AnchorMin(), anchorMax = child->AnchorMax();
    // Both anchors coincide on this axis, so the parent's size no longer adds to the child's and
    // the size delta is the full size. The other axis keeps its anchors.
    anchorMin[axis] = anchorMax[axis] = axis == 0 ? 0.f : 1.f;
    if (anchorMin != child->AnchorMin() || anchorMax != child->AnchorMax()) child->SetAnchors(anchorMin, anchorMax);
    Vec2 anchored = child->AnchoredPosition();
    float size = child->SizeDelta()[axis];
    // The anchored position refers to the pivot, not the edge, and y grows upwards while pos grows
    // downwards. With pos 20, size 50 and pivot 0.5, x becomes 45 and y becomes -45.
    anchored[axis] = axis == 0 ? pos + size * child->Pivot()[axis] : -pos - size * (1.f - child->Pivot()[axis]);
    child->SetAnchoredPosition(anchored);
}

// Also sets the child's size. The position is worked out from the new size, since the pivot offset
// depends on it.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const {
    Vec2 anchorMin = child->AnchorMin(), anchorMax = child->AnchorMax();
    anchorMin[axis] = anchorMax[axis] = axis == 0 ? 0.f : 1.f;
    if (anchorMin != child->AnchorMin() || anchorMax != child->AnchorMax()) child->SetAnchors(anchorMin, anchorMax);
    Vec2 sizeDelta = child->SizeDelta();
    // Skipping an unchanged size spares the child a full recalculation of its rect.
    if (sizeDelta[axis] != size) {
        sizeDelta[axis] = size;
        child->SetSizeDelta(sizeDelta);
    }
    Vec2 anchored = child->AnchoredPosition();
    anchored[axis] = axis == 0 ? pos + size * child->Pivot()[axis] : -pos - size * (1.f - child->Pivot()[axis]);
    child->SetAnchoredPosition(anchored);
}

// ---- horizontal / vertical ----

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, bool controlSize,
                                                        bool forceExpand) const {
    LayoutSizes s;
    // A child whose size is not controlled counts with its current size as both min and preferred,
    // so it is never squeezed in the totals. Force expand then gives it a flexible share of at
    // least 1, which widens its slot but not the child itself.
    if (!controlSize) {
        s.min = child->SizeDelta()[axis];
        s.preferred = s.min;
    } else {
        s = LayoutUtility::GetSizes(*child, static_cast<Axis>(axis));
    }
    if (forceExpand) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

// Totals one axis and caches each child's sizes for the set step. On the main axis sizes add up;
// across it the largest child decides. With padding 20, spacing 10 and mins of 50 and 70, the main
// total is 150 and the cross total 90.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    float combinedPadding = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the arrangement: the width of a column or the height of a
    // row.
    bool alongOtherAxis = vertical_ != (axis == 1);
    const auto& children = RectChildren();
    AxisSizes& cache = childSizes_[axis];
    // Stamped with the rebuild's number so that sizes from an earlier rebuild are not taken for
    // current ones.
    cache.pass = LayoutRebuilder::CurrentPass();
    cache.controlSize = controlSize;
    cache.forceExpand = forceExpand;
    cache.sizes.clear();
    for (RectTransform* child : children) {
        LayoutSizes s = ChildSizes(child, axis, controlSize, forceExpand);
        cache.sizes.push_back(s);
        if (alongOtherAxis) {
            totalMin = std::max(s.min + combinedPadding, totalMin);
            totalPreferred = std::max(s.preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min + spacing;
            totalPreferred += s.preferred + spacing;
            totalFlexible += s.flexible;
        }
    }
    // The loop added spacing after each child, including the last. An empty group had none added,
    // so nothing is taken off.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetTotals(static_cast<Axis>(axis), totalMin, totalPreferred, totalFlexible);
}

// Gives each child a slot along one axis, from the totals found in the calculation step. A
// controlled child is resized to fill its slot; any other keeps its size and is aligned inside it.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    float size = Rect()->GetRect().Size()[axis];
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = AlignmentOnAxis(axis);
    bool alongOtherAxis = vertical_ != (axis == 1);
    const std::vector<RectTransform*>& children = RectChildren();
    const size_t count = children.size();
    const LayoutSizes& totals = Totals(static_cast<Axis>(axis));
    const AxisSizes& cache = childSizes_[axis];
    const uint64_t pass = LayoutRebuilder::CurrentPass();
    // Pass 0 means no rebuild is running, so the stamp proves nothing and sizes are asked for
    // afresh. The flags are compared because they can be changed between the two steps.
    const bool reuse = pass != 0 && cache.pass == pass && cache.controlSize == controlSize &&
                       cache.forceExpand == forceExpand && cache.sizes.size() == count;
    // In arrangement order, without copying the child list.
    auto childAt = [&](size_t k) { return reverseArrangement ? count - 1 - k : k; };
    // Takes the index in the child list, not the arrangement position, because the cache is filled
    // in list order even when the arrangement is reversed.
    auto sizesOf = [&](size_t i) {
        return reuse ? cache.sizes[i] : ChildSizes(children[i], axis, controlSize, forceExpand);
    };

    if (alongOtherAxis) {
        float innerSize = size - static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
        for (size_t k = 0; k < count; ++k) {
            size_t i = childAt(k);
            RectTransform* child = children[i];
            LayoutSizes s = sizesOf(i);
            // With an inner size of 180, min 50 and preferred 120, an inflexible child gets 120
            // and a flexible one the whole 180. The min wins over a smaller inner size, so the
            // child then overflows.
            float required = std::clamp(innerSize, s.min, s.flexible > 0 ? size : s.preferred);
            float start = StartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                float offsetInCell = (required - child->SizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexMultiplier = 0;
    float surplus = size - totals.preferred;
    if (surplus > 0) {
        // Spare room goes to flexible children first; alignment only matters when there are none.
        // The padding comes off the total because StartOffset adds it again. With 150 to spare and
        // a flexible total of 2, each unit of flexibility adds 75.
        if (totals.flexible == 0)
            pos = StartOffset(axis, totals.preferred - static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical()));
        else flexMultiplier = surplus / totals.flexible;
    }
    float minMaxLerp = 0;
    // Between the min and preferred totals every child sits at the same fraction of its own range:
    // size 200 with totals 150 and 250 gives 0.5. Equal totals skip the division by zero.
    if (totals.min != totals.preferred) minMaxLerp = std::clamp((size - totals.min) / (totals.preferred - totals.min), 0.f, 1.f);
    for (size_t k = 0; k < count; ++k) {
        size_t i = childAt(k);
        RectTransform* child = children[i];
        LayoutSizes s = sizesOf(i);
        float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0);
}

// ---- grid ----

int GridLayoutGroup::ConstraintCount() const {
    // The result is used as a divisor, so it must stay at least 1.
    if (constraintCount < 1) return 1;
    return constraintCount;
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(RectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = ConstraintCount();
    } else if (constraint == Constraint::FixedRowCount) {
        // Integer division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        minColumns = preferredColumns = (count + ConstraintCount() - 1) / ConstraintCount();
    } else {
        minColumns = 1;
        // Prefers a roughly square grid; 7 children give 3 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    auto width = [&](int columns) {
        return static_cast<float>(padding.Horizontal()) + (cellSize.x + spacing.x) * static_cast<float>(columns) - spacing.x;
    };
    SetTotals(Axis::Horizontal, width(minColumns), width(preferredColumns), -1);
}

// Runs after widths are set, because a flexible grid derives its rows from the actual width.
void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(RectChildren().size());
    int rows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        rows = (count + ConstraintCount() - 1) / ConstraintCount();
    } else if (constraint == Constraint::FixedRowCount) {
        rows = ConstraintCount();
    } else {
        float width = Rect()->GetRect().width;
        // The small addend keeps rounding from losing a column that fits exactly. Width 340,
        // padding 20, cells of 100 and spacing 10 give just over 330 / 110, so 3 columns.
        int columns = std::max(1, static_cast<int>(std::floor((width - static_cast<float>(padding.Horizontal()) + spacing.x + 0.001f) /
                                                               (cellSize.x + spacing.x))));
        rows = (count + columns - 1) / columns;
    }
    float height = static_cast<float>(padding.Vertical()) + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    SetTotals(Axis::Vertical, height, height, -1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = RectChildren();
    // Sizes are set in the horizontal pass; positions need both, so they wait for the vertical one.
    if (axis == 0) {
        for (RectTransform* child : children) {
            SetChildAlongAxis(child, 0, 0, cellSize.x);
            SetChildAlongAxis(child, 1, 0, cellSize.y);
        }
        return;
    }
    Vec2 size = Rect()->GetRect().Size();
    int count = static_cast<int>(children.size());
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = ConstraintCount();
        cellsY = std::max(1, (count + cellsX - 1) / cellsX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = ConstraintCount();
        cellsX = std::max(1, (count + cellsY - 1) / cellsY);
    } else {
        cellsX = cellSize.x + spacing.x <= 0 ? INT32_MAX
                  : std::max(1, static_cast<int>(std::floor((size.x - static_cast<float>(padding.Horizontal()) + spacing.x + 0.001f) /
                                                            (cellSize.x + spacing.x))));
        cellsY = cellSize.y + spacing.y <= 0 ? INT32_MAX
                  : std::max(1, static_cast<int>(std::floor((size.y - static_cast<float>(padding.Vertical()) + spacing.y + 0.001f) /
                                                            (cellSize.y + spacing.y))));
    }
    // Splits the corner into a right-hand bit and a lower bit, which relies on the enum's order:
    // LowerLeft is 2, giving cornerX 0 and cornerY 1.
    int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
    int cellsPrimary, actualX, actualY;
    // The actual counts cover just the cells in use, so two children in a grid with room for five
    // columns are aligned as a block two cells wide.
    if (startAxis == StartAxis::Horizontal) {
        cellsPrimary = cellsX;
        actualX = std::clamp(cellsX, 1, std::max(1, count));
        actualY = std::clamp(cellsY, 1, std::max(1, (count + cellsPrimary - 1) / cellsPrimary));
    } else {
        cellsPrimary = cellsY;
        actualY = std::clamp(cellsY, 1, std::max(1, count));
        actualX = std::clamp(cellsX, 1, std::max(1, (count + cellsPrimary - 1) / cellsPrimary));
    }
    Vec2 required{static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                  static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
    Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        // Fills along the start axis before stepping to the next line. With 3 cells per line,
        // child 5 lands at column 2, row 1 horizontally, or column 1, row 2 vertically.
        int x = startAxis == StartAxis::Horizontal ? i % cellsPrimary : i / cellsPrimary;
        int y = startAxis == StartAxis::Horizontal ? i / cellsPrimary : i % cellsPrimary;
        // Mirrors within the cells in use, so filling begins at the chosen corner of the aligned
        // block.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(children[static_cast<size_t>(i)], 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(children[static_cast<size_t>(i)], 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

}  // namespace engine::ui
