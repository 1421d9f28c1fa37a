/*
 * Turns list models into stored offsets and sizes, so that a scroll view can place a cell later
 * without measuring it again. SetLoopModels or SetDirty starts a calculation; the toolkit's forced
 * rebuild then calls the input and layout methods here, which read the models and write the
 * results back through RefreshCellSizeData. The linear groups borrow a pooled cell for each
 * measurement, while the grid derives positions from its fixed cell size. Horizontal layout has to
 * come before vertical, because measuring heights uses the widths already stored in the models.
 * The completion action runs last, when the results can be read.
 */
#include "ui/lists/LoopLayoutGroups.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"

namespace game {

using engine::GameObject;
using engine::ui::LayoutRebuilder;
using engine::ui::LayoutSizes;
using engine::ui::LayoutUtility;
using engine::ui::RectOf;
using engine::ui::RectTransform;

namespace {
// Clamps like the toolkit: the lower bound wins over an upper bound below it.
float ClampToolkit(float value, float lo, float hi) {
    // Testing the lower bound first settles crossed bounds: value 50 with lo 80 and hi 60 gives
    // 80. std::clamp requires lo not to exceed hi, so it cannot stand in here.
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
}
int CeilCount(float v) { return static_cast<int>(std::ceil(v)); }
}  // namespace

// ---- LoopCalUtil ----

void LoopCalUtil::RefreshViewAndRebuild(int axis, GameObject* cell, BaseLoopModel& model) {
    // Applying the model's sizes on axis 1 gives the cell the width stored by the horizontal pass,
    // so content whose height depends on width is measured at its final width. The size must be
    // set before BuildData and the rebuild, as both work on the resized cell.
    RectTransform* rect = RectOf(cell);
    if (!rect) return;
    if (axis == 1) rect->SetSizeDelta(model.Sizes());
    if (auto* behaviour = cell->GetComponent<BaseCell>()) behaviour->BuildData(model);
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// Yields the min, preferred and flexible size of one cell on one axis. With controlSize the
// toolkit's layout values count; without it the cell's own SizeDelta is both min and preferred, so
// a cell of 80 reports 80 and 80 and cannot be squeezed.
LayoutSizes LoopCalUtil::GetChildSizes(const RectTransform& cell, int axis, bool controlSize, bool forceExpand) {
    LayoutSizes sizes;
    if (controlSize) {
        auto a = static_cast<engine::ui::Axis>(axis);
        sizes = {LayoutUtility::GetMinSize(cell, a), LayoutUtility::GetPreferredSize(cell, a),
                 LayoutUtility::GetFlexibleSize(cell, a)};
    } else {
        sizes.min = sizes.preferred = cell.SizeDelta()[axis];
        sizes.flexible = 0;
    }
    // Forced expansion guarantees a share of at least 1 in the spare space but keeps a larger
    // share: 0 becomes 1, while 3 stays 3.
    if (forceExpand) sizes.flexible = std::max(sizes.flexible, 1.f);
    return sizes;
}

// ---- LoopLayoutBase ----

void LoopLayoutBase::SetLoopModels(const LoopModelList& models) {
    // Null models are dropped here, so positions in this list can differ from indexes in the
    // caller's list. The model objects themselves are shared, which is how the caller sees the
    // offsets written during the calculation.
    _loopModels.clear();
    for (const auto& model : models)
        if (model) _loopModels.push_back(model);
    // Set even for an empty list, so clearing a list still recalculates its totals instead of
    // leaving the old ones.
    _hasModels = true;
    RunCalculation();
}

// Runs one complete layout synchronously. The group and its fitter are enabled just for the forced
// rebuild and disabled again before the completion action, so that action sees finished sizes and
// a group already at rest.
void LoopLayoutBase::RunCalculation() {
    engine::Component& self = Self();
    GameObject* go = self.GetGameObject();
    auto* fitter = go->GetComponent<engine::ui::ContentSizeFitter>();
    self.SetEnabled(true);
    if (fitter) fitter->SetEnabled(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(go));
    self.SetEnabled(false);
    if (fitter) fitter->SetEnabled(false);
    if (_onLayoutCalculateCompleteEvent) _onLayoutCalculateCompleteEvent();
}

// Borrows a cell, fills it from the model and reads its sizes before returning it. Returning comes
// last because ReturnObject resets and deactivates the cell. Since each cell goes back before the
// next model is measured, a long list needs few cells for this. Without a cell the result keeps
// its default values.
LoopLayoutBase::Measured LoopLayoutBase::Measure(BaseLoopModel& model, int axis, bool controlSize, bool forceExpand) {
    Measured out;
    GameObject* cell = _objectPool->GetObject(model.CellType());
    if (!cell) return out;
    LoopCalUtil::RefreshViewAndRebuild(axis, cell, model);
    if (RectTransform* rect = RectOf(cell)) {
        out.sizes = LoopCalUtil::GetChildSizes(*rect, axis, controlSize, forceExpand);
        out.sizeDelta = rect->SizeDelta()[axis];
    }
    _objectPool->ReturnObject(cell);
    return out;
}

// ---- LoopHorizontalOrVerticalLayout ----

void LoopHorizontalOrVerticalLayout::Awake() {
    // Off between calculations, with the fitter that sizes the content from it.
    SetEnabled(false);
    if (auto* fitter = GetGameObject()->GetComponent<engine::ui::ContentSizeFitter>()) fitter->SetEnabled(false);
}

void LoopHorizontalOrVerticalLayout::CalculateLayoutInputHorizontal() {
    engine::ui::LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0);
}

// Computes the group's totals for one axis. Along the list the cells add up: padding 10, spacing 5
// and three cells of 20 give 10 + 3 * 25 - 5 = 80. Across it the largest cell plus padding
// decides.
void LoopHorizontalOrVerticalLayout::CalcAlongAxis(int axis) {
    if (!CanCalculate()) return;
    float P = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    bool control = ControlSize(axis), expand = ForceExpand(axis);
    float totalMin = P, totalPreferred = P, totalFlexible = 0;
    bool across = IsAcross(axis);
    for (const auto& model : _loopModels) {
        LayoutSizes s = Measure(*model, axis, control, expand).sizes;
        if (across) {
            totalMin = std::max(s.min + P, totalMin);
            totalPreferred = std::max(s.preferred + P, totalPreferred);
            totalFlexible = std::max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min + spacing;
            totalPreferred += s.preferred + spacing;
            totalFlexible += s.flexible;
        }
    }
    // The loop adds a gap after each cell, so the one after the last cell is taken off. An empty
    // list had none added and stays at the padding alone.
    if (!across && !_loopModels.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Preferred is raised to at least min, which keeps the interpolation range in
    // SetModelsAlongAxis from being negative.
    SetTotals(static_cast<engine::ui::Axis>(axis), totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

// Writes offset and size on one axis into the models. It relies on the totals from CalcAlongAxis
// for the same axis and measures the models again, as the individual measurements are not kept.
void LoopHorizontalOrVerticalLayout::SetModelsAlongAxis(int axis) {
    if (!CanCalculate()) return;
    float S = Rect()->GetRect().Size()[axis];
    float P = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    bool control = ControlSize(axis), expand = ForceExpand(axis);
    float alignment = AlignmentOnAxis(axis);
    // Across the list each cell is sized alone. With a width of 300 and padding of 20, a cell
    // preferring 200 gets 200 if it has no flexible share, and the inner 280 if it has one.
    if (IsAcross(axis)) {
        float inner = S - P;
        for (const auto& model : _loopModels) {
            Measured m = Measure(*model, axis, control, expand);
            float required = ClampToolkit(inner, m.sizes.min, m.sizes.flexible > 0 ? S : m.sizes.preferred);
            float start = StartOffset(axis, required);
            // A controlled cell takes the whole slot. Otherwise it keeps its own size and is
            // aligned inside the slot: a slot of 280, a cell of 200 and alignment 0.5 shift it by
            // 40.
            if (control) model->RefreshCellSizeData(axis, start, required);
            else model->RefreshCellSizeData(axis, start + (required - m.sizeDelta) * alignment, m.sizeDelta);
        }
        return;
    }
    const LayoutSizes& totals = Totals(static_cast<engine::ui::Axis>(axis));
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    // When nothing can absorb the surplus, the whole block is shifted by the group's alignment.
    // The padding is subtracted because StartOffset is given the content size alone.
    if (totals.flexible == 0 && S > totals.preferred) pos = StartOffset(axis, totals.preferred - P);
    float lerp = 0;
    // Between min and preferred the cells grow in step: totals of 100 and 200 in a space of 150
    // give 0.5, so each cell gets half of its own growth. Equal totals would divide by zero, hence
    // the test.
    if (totals.min != totals.preferred) lerp = std::clamp((S - totals.min) / (totals.preferred - totals.min), 0.f, 1.f);
    float multiplier = 0;
    // Space beyond preferred is split by flexible share: 300 available, 200 preferred and a total
    // share of 2 give 50 per unit.
    if (S > totals.preferred && totals.flexible > 0) multiplier = (S - totals.preferred) / totals.flexible;
    for (const auto& model : _loopModels) {
        Measured m = Measure(*model, axis, control, expand);
        float size = m.sizes.min + (m.sizes.preferred - m.sizes.min) * lerp + m.sizes.flexible * multiplier;
        if (control) model->RefreshCellSizeData(axis, pos, size);
        else model->RefreshCellSizeData(axis, pos + (size - m.sizeDelta) * alignment, m.sizeDelta);
        // Advances by the slot size, not by the cell's own size, so an uncontrolled cell smaller
        // than its slot does not pull the next one closer.
        pos += size + spacing;
    }
}

// Places a real cell from the offsets stored in its model, so drawing while scrolling needs no new
// measurement.
void LoopHorizontalOrVerticalLayout::SetChildAlongAxis(RectTransform* cellRect, const BaseLoopModel& model, int axis) {
    if (!cellRect) return;
    engine::ui::LayoutGroup::SetChildAlongAxis(cellRect, axis, model.GetOffset(axis), model.GetSize(axis));
}

// ---- LoopGridLayout ----

void LoopGridLayout::Awake() {
    // Starts at rest like the linear groups; RunCalculation switches the group and fitter on for
    // one rebuild.
    SetEnabled(false);
    if (auto* fitter = GetGameObject()->GetComponent<engine::ui::ContentSizeFitter>()) fitter->SetEnabled(false);
}

void LoopGridLayout::CalculateLayoutInputHorizontal() {
    engine::ui::LayoutGroup::CalculateLayoutInputHorizontal();
    if (!CanCalculate()) return;
    int n = ModelCount();
    int minColumns = 0, preferredColumns = 0;
    if (m_Constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = m_ConstraintCount;
    } else if (m_Constraint == Constraint::FixedRowCount) {
        // The small subtraction keeps a rounding error from adding a column: 9 models in 3 rows
        // give 2.999, rounded up to 3, while 10 models give 3.332 and so 4.
        minColumns = preferredColumns = CeilCount(static_cast<float>(n) / static_cast<float>(m_ConstraintCount) - 0.001f);
    } else {
        // A flexible grid can shrink to a single column and prefers a roughly square shape: 10
        // models ask for 4 columns.
        minColumns = 1;
        preferredColumns = CeilCount(std::sqrt(static_cast<float>(n)));
    }
    float padH = static_cast<float>(padding.Horizontal());
    float step = m_CellSize.x + m_Spacing.x;
    // Each column counts with one gap, and the surplus gap is removed: 4 columns of 100 with
    // spacing 10 and padding 20 give 20 + 440 - 10 = 450.
    SetTotals(engine::ui::Axis::Horizontal, padH + step * static_cast<float>(minColumns) - m_Spacing.x,
              padH + step * static_cast<float>(preferredColumns) - m_Spacing.x, -1);
}

void LoopGridLayout::CalculateLayoutInputVertical() {
    if (!CanCalculate()) return;
    int n = ModelCount();
    int rows = 0;
    if (m_Constraint == Constraint::FixedColumnCount) {
        rows = CeilCount(static_cast<float>(n) / static_cast<float>(m_ConstraintCount) - 0.001f);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        rows = m_ConstraintCount;
    } else {
        float width = Rect()->GetRect().width;
        // Uses the width settled by the horizontal pass. Adding one spacing makes up for the last
        // column having no gap: width 450, padding 20, spacing 10 and cells of 100 give 440 / 110
        // = 4 columns. The small addition guards an exact fit against rounding, and at least one
        // column is used.
        int columns = std::max(1, static_cast<int>(std::floor((width - static_cast<float>(padding.Horizontal()) +
                                                                m_Spacing.x + 0.001f) /
                                                               (m_CellSize.x + m_Spacing.x))));
        rows = CeilCount(static_cast<float>(n) / static_cast<float>(columns));
    }
    float height = static_cast<float>(padding.Vertical()) + (m_CellSize.y + m_Spacing.y) * static_cast<float>(rows) - m_Spacing.y;
    SetTotals(engine::ui::Axis::Vertical, height, height, -1);
}

void LoopGridLayout::SetLayoutHorizontal() {
    if (!CanCalculate()) return;
    // Sizes the templates, so cells cloned from them afterwards start with the grid's cell size.
    // The models are left alone until the vertical pass, which writes both axes at once.
    for (GameObject* cellTemplate : ObjectPool()->RegisteredTemplates()) {
        if (RectTransform* rect = RectOf(cellTemplate)) {
            rect->SetAnchors({0.f, 1.f}, {0.f, 1.f});
            rect->SetSizeDelta(m_CellSize);
        }
    }
}

// Assigns each model its column and row and stores both offsets. It first finds how many cells
// fit, then how many columns and rows are really occupied, so that alignment works on the occupied
// block.
void LoopGridLayout::SetLayoutVertical() {
    if (!CanCalculate()) return;
    const int n = ModelCount();
    const engine::ui::Rect& r = Rect()->GetRect();
    auto fit = [](float length, int pad, float cell, float gap) {
        // A step of zero or less would give no usable count, so the line is treated as unlimited;
        // the clamps below cut the value down to the number of models.
        if (cell + gap <= 0) return INT_MAX;
        return std::max(1, static_cast<int>(std::floor((length - static_cast<float>(pad) + gap + 0.001f) / (cell + gap))));
    };
    int cellsX = 1, cellsY = 1;
    if (m_Constraint == Constraint::FixedColumnCount) {
        cellsX = m_ConstraintCount;
        cellsY = n > cellsX ? CeilCount(static_cast<float>(n) / static_cast<float>(cellsX)) : 1;
    } else if (m_Constraint == Constraint::FixedRowCount) {
        cellsY = m_ConstraintCount;
        cellsX = n > cellsY ? CeilCount(static_cast<float>(n) / static_cast<float>(cellsY)) : 1;
    } else {
        cellsX = fit(r.width, padding.Horizontal(), m_CellSize.x, m_Spacing.x);
        cellsY = fit(r.height, padding.Vertical(), m_CellSize.y, m_Spacing.y);
    }
    // Has to precede the clamps, whose upper bound n would otherwise fall below their lower bound
    // of 1.
    if (n == 0) return;
    int perLine = 0, actualX = 0, actualY = 0;
    if (m_StartAxis == Axis::Horizontal) {
        // Ten models in 3 fixed columns, filled horizontally, give perLine 3, actualX 3 and
        // actualY 4.
        perLine = cellsX;
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, std::max(1, CeilCount(static_cast<float>(n) / static_cast<float>(cellsX))));
    } else {
        perLine = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, std::max(1, CeilCount(static_cast<float>(n) / static_cast<float>(cellsY))));
    }
    float startX = StartOffset(0, static_cast<float>(actualX) * m_CellSize.x + static_cast<float>(actualX - 1) * m_Spacing.x);
    float startY = StartOffset(1, static_cast<float>(actualY) * m_CellSize.y + static_cast<float>(actualY - 1) * m_Spacing.y);
    // Splits the corner value into a horizontal and a vertical flag: UpperRight, 1, gives 1 and 0;
    // LowerLeft, 2, gives 0 and 1.
    int cornerX = static_cast<int>(m_StartCorner) % 2, cornerY = static_cast<int>(m_StartCorner) / 2;
    for (int i = 0; i < n; ++i) {
        BaseLoopModel& model = *_loopModels[static_cast<size_t>(i)];
        int column = m_StartAxis == Axis::Horizontal ? i % perLine : i / perLine;
        int row = m_StartAxis == Axis::Horizontal ? i / perLine : i % perLine;
        // Mirrors within the occupied block. In the 3 by 4 example model 6 sits in column 0, row
        // 2; from the right it moves to column 2, and from the bottom to row 1.
        if (cornerX == 1) column = actualX - 1 - column;
        if (cornerY == 1) row = actualY - 1 - row;
        float x = startX + (m_CellSize.x + m_Spacing.x) * static_cast<float>(column);
        float y = startY + (m_CellSize.y + m_Spacing.y) * static_cast<float>(row);
        if (GameObject* cell = ObjectPool()->GetObject(model.CellType())) {
            if (RectTransform* rect = RectOf(cell)) {
                engine::ui::LayoutGroup::SetChildAlongAxis(rect, 0, x, m_CellSize.x);
                engine::ui::LayoutGroup::SetChildAlongAxis(rect, 1, y, m_CellSize.y);
            }
            ObjectPool()->ReturnObject(cell);
        }
        // Axis 0 must be written before axis 1, because the model refreshes its cell rect on axis
        // 1.
        model.RefreshCellSizeData(0, x, m_CellSize.x);
        model.RefreshCellSizeData(1, y, m_CellSize.y);
    }
}

void LoopGridLayout::SetChildAlongAxis(RectTransform* cellRect, const BaseLoopModel& model, int axis) {
    if (!cellRect) return;
    engine::ui::LayoutGroup::SetChildAlongAxis(cellRect, axis, model.GetOffset(axis), model.GetSize(axis));
}

}  // namespace game
