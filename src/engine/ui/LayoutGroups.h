/*
 * Declares the groups that size and place child rects, built on a base that keeps the child list,
 * the totals per axis and the placing helpers. The groups are layout elements as well as
 * controllers: the totals they compute for their children are what they report to a parent group,
 * which is how nesting works. Enabling, disabling, resizing or a change among the children queues
 * a rebuild instead of moving anything at once.
 */
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

// Inner margins in whole units. They count towards the group's own min and preferred sizes.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
};

// Places the active children of its rect that take part in layout.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup, public IRectChangeListener {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInputHorizontal() override;
    // These getters return the last calculated totals, so they are current only after the matching
    // calculation step.
    float MinWidth() const override { return totals_[0].min; }
    float PreferredWidth() const override { return totals_[0].preferred; }
    float FlexibleWidth() const override { return totals_[0].flexible; }
    float MinHeight() const override { return totals_[1].min; }
    float PreferredHeight() const override { return totals_[1].preferred; }
    float FlexibleHeight() const override { return totals_[1].flexible; }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    // Children appearing, going or toggling do not tell their parent; watch for it.
    void LateUpdate() override;
    // Queues a rebuild; does nothing while the component has no object. Call it after changing a
    // public field, since plain assignments are not noticed.
    void SetDirty();

protected:
    RectTransform* Rect() const { return RectOf(GetGameObject()); }
    // Non-owning pointers, refreshed by the horizontal calculation and read by the vertical steps
    // too.
    const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }
    void SetTotals(Axis axis, float min, float preferred, float flexible);
    const LayoutSizes& Totals(Axis axis) const { return totals_[static_cast<int>(axis)]; }
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    void SetChildAlongAxis(RectTransform* child, int axis, float pos) const;
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const;

private:
    size_t ChildSignature() const;
    std::vector<RectTransform*> rectChildren_;
    // Indexed by axis, 0 for horizontal and 1 for vertical, with padding included in min and
    // preferred.
    LayoutSizes totals_[2];
    size_t signature_ = 0;
};

// Shared by rows and columns; the constructor flag picks which axis is the main one.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    // Force expand makes each child's slot take a share of spare room; whether the child grows
    // with it depends on the control flags below.
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    // When off, the child keeps its own size on that axis and the group only positions it.
    bool childControlWidth = false, childControlHeight = false;
    // Changes the order of placement only; the child list and the totals stay the same.
    bool reverseArrangement = false;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);

private:
    LayoutSizes ChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand) const;

    // The children's sizes found while calculating an axis, reused when the same rebuild
    // places them on that axis instead of asking every child again.
    struct AxisSizes {
        // The rebuild that filled the sizes; 0 never counts as a match.
        uint64_t pass = 0;
        bool controlSize = false, forceExpand = false;
        std::vector<LayoutSizes> sizes;
    };
    AxisSizes childSizes_[2];
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
};

// Cells of one size in rows and columns.
class GridLayoutGroup : public LayoutGroup {
public:
    // Order matters: the value's remainder by 2 selects the right side and its half selects the
    // lower one.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100.f, 100.f};
    Vec2 spacing{0.f};
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    // Columns or rows depending on the constraint, and unused when it is Flexible. Values below 1
    // act as 1.
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);
    int ConstraintCount() const;
};

}  // namespace engine::ui
