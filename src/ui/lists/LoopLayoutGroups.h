/*
 * Declares layout groups that work on models instead of child objects, so a list can be far longer
 * than the set of cells that exist for it. LoopLayoutBase holds the models, a borrowed pool and
 * one completion action, and each concrete group combines it with a toolkit layout group that
 * supplies padding, alignment and totals. A pool and a model list must both be set before the
 * layout passes do anything. Results live in the models, and SetChildAlongAxis later copies them
 * onto a visible cell.
 */
#pragma once

#include <algorithm>
#include <functional>

#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroups.h"
#include "ui/lists/LoopList.h"

namespace game {

// Measuring and placing cells for the loop layout groups.
struct LoopCalUtil {
    // On axis 1 the cell first takes the model's sizes; then it is built and laid out.
    static void RefreshViewAndRebuild(int axis, engine::GameObject* cell, BaseLoopModel& model);
    // The cell must already be built and laid out, as RefreshViewAndRebuild does, or the sizes
    // describe its earlier content.
    static engine::ui::LayoutSizes GetChildSizes(const engine::ui::RectTransform& cell, int axis, bool controlSize,
                                                 bool forceExpand);
};

// What the loop groups share: the models, the pool, the completion action and the
// on-demand calculation. The toolkit's automatic re-layout triggers do nothing here: the
// group lays its models out only when asked (SetDirty), then stays disabled.
class LoopLayoutBase : public ILoopLayout {
public:
    void SetObjectPool(LoopObjectPool* pool) override { _objectPool = pool; }
    LoopObjectPool* ObjectPool() const override { return _objectPool; }
    void SetLoopModels(const LoopModelList& models) override;
    // Replaces the stored action despite its name, so there is a single listener; passing nullptr
    // removes it.
    void AddCalculateCompleteEvent(std::function<void()> action) override {
        _onLayoutCalculateCompleteEvent = std::move(action);
    }
    const LoopModelList& Models() const { return _loopModels; }

protected:
    // LoopLayoutBase is not a component itself, so the concrete group hands itself over for
    // RunCalculation to enable, disable and find its game object.
    virtual engine::Component& Self() = 0;
    void RunCalculation();
    // Tests for a model list having been set, not for it being non-empty. Once the pool is taken
    // away the layout passes turn into no-ops.
    bool CanCalculate() const { return _objectPool && _hasModels; }
    // A pooled cell of the model's type, built from it and measured; none without a template.
    struct Measured {
        engine::ui::LayoutSizes sizes;
        // The cell's own extent on the measured axis, kept beside the layout sizes because an
        // uncontrolled cell retains it inside a larger slot.
        float sizeDelta = 0;
    };
    Measured Measure(BaseLoopModel& model, int axis, bool controlSize, bool forceExpand);

    LoopModelList _loopModels;
    bool _hasModels = false;

private:
    // Borrowed, not owned. ScrollRectLoop points it at its own member and sets it back to null in
    // OnDestroy.
    LoopObjectPool* _objectPool = nullptr;
    std::function<void()> _onLayoutCalculateCompleteEvent;
};

// One implementation serves both directions; the flag from the constructor decides which axis adds
// cells up and which takes the largest.
class LoopHorizontalOrVerticalLayout : public engine::ui::HorizontalOrVerticalLayoutGroup, public LoopLayoutBase {
public:
    void SetDirty() { RunCalculation(); }
    // Declaring this overload hides the toolkit's method of the same name, so calls to that one
    // have to be qualified with engine::ui::LayoutGroup.
    void SetChildAlongAxis(engine::ui::RectTransform* cellRect, const BaseLoopModel& model, int axis) override;

    void Awake() override;
    // The empty bodies keep the toolkit's own handlers from running, also while RunCalculation
    // switches the component on and off.
    void OnEnable() override {}
    void OnDisable() override {}
    void OnRectTransformDimensionsChange() override {}
    void LateUpdate() override {}

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
    void SetLayoutHorizontal() override { SetModelsAlongAxis(0); }
    void SetLayoutVertical() override { SetModelsAlongAxis(1); }

protected:
    explicit LoopHorizontalOrVerticalLayout(bool vertical)
        : engine::ui::HorizontalOrVerticalLayoutGroup(vertical), isVertical_(vertical) {}
    engine::Component& Self() override { return *this; }

private:
    bool ControlSize(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool ForceExpand(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    // For a vertical list axis 0 is across and axis 1 runs along it; for a horizontal list it is
    // the other way round.
    bool IsAcross(int axis) const { return isVertical_ ? axis == 0 : axis == 1; }
    void CalcAlongAxis(int axis);
    void SetModelsAlongAxis(int axis);

    bool isVertical_;
};

class HorizontalLoopLayoutGroup : public LoopHorizontalOrVerticalLayout {
public:
    HorizontalLoopLayoutGroup() : LoopHorizontalOrVerticalLayout(false) {}
};

class VerticalLoopLayoutGroup : public LoopHorizontalOrVerticalLayout {
public:
    VerticalLoopLayoutGroup() : LoopHorizontalOrVerticalLayout(true) {}
};

// Models as cells of one size in rows and columns.
class LoopGridLayout : public engine::ui::LayoutGroup, public LoopLayoutBase {
public:
    // The numbers matter: the grid takes the remainder by 2 as the right side and the quotient as
    // the lower side.
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    // Inside this class the plain name means the fill direction, so the toolkit's axis type has to
    // be written as engine::ui::Axis.
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner() const { return m_StartCorner; }
    void set_startCorner(Corner v) { Change(m_StartCorner, v); }
    Axis startAxis() const { return m_StartAxis; }
    void set_startAxis(Axis v) { Change(m_StartAxis, v); }
    engine::Vec2 cellSize() const { return m_CellSize; }
    void set_cellSize(engine::Vec2 v) { Change(m_CellSize, v); }
    engine::Vec2 spacing() const { return m_Spacing; }
    void set_spacing(engine::Vec2 v) { Change(m_Spacing, v); }
    Constraint constraint() const { return m_Constraint; }
    void set_constraint(Constraint v) { Change(m_Constraint, v); }
    int constraintCount() const { return m_ConstraintCount; }
    // At least 1, because the count is used as a divisor for rows and columns; 0 is stored as 1.
    void set_constraintCount(int v) { Change(m_ConstraintCount, std::max(1, v)); }

    void SetDirty() { RunCalculation(); }
    void SetChildAlongAxis(engine::ui::RectTransform* cellRect, const BaseLoopModel& model, int axis) override;

    void Awake() override;
    void OnEnable() override {}
    void OnDisable() override {}
    void OnRectTransformDimensionsChange() override {}
    void LateUpdate() override {}

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    engine::Component& Self() override { return *this; }

private:
    // Ignores an equal value. A real change goes to the toolkit's SetDirty by qualified name, not
    // to this class's own, which would run a full calculation and the completion action for each
    // setter. Call SetDirty on the grid after the last change to update the models.
    template <class V>
    void Change(V& field, const V& value) {
        if (field == value) return;
        field = value;
        engine::ui::LayoutGroup::SetDirty();
    }
    // Signed, so that it mixes with the column and row arithmetic without conversions.
    int ModelCount() const { return static_cast<int>(_loopModels.size()); }

    Corner m_StartCorner = Corner::UpperLeft;
    Axis m_StartAxis = Axis::Horizontal;
    engine::Vec2 m_CellSize{100.f, 100.f};
    engine::Vec2 m_Spacing{0.f, 0.f};
    Constraint m_Constraint = Constraint::Flexible;
    int m_ConstraintCount = 2;
};

}  // namespace game
