#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

// Cell templates of loop lists, one value per template; a program adds its own values
// (any int cast to the type).
enum class CellEnum : int { Test = 0 };
std::string CellEnumName(CellEnum type);

// One row of a loop list: which cell shows it and, once laid out, where it sits in the
// content (x from the left edge, y downward from the top edge).
class BaseLoopModel {
public:
    virtual ~BaseLoopModel() = default;
    virtual CellEnum CellType() const = 0;

    engine::Vec2 Sizes() const { return _sizes; }
    void RefreshCellRect();
    // Axis 0 sets the x offset and width, axis 1 the y offset and height (and the rect).
    void RefreshCellSizeData(int axis, float startOffset, float size);
    float GetOffset(int axis) const;
    float GetSize(int axis) const;
    const engine::ui::Rect& GetCellRect() const { return _cellRect; }

private:
    static bool ValidAxis(int axis);
    engine::ui::Rect _cellRect;
    engine::Vec2 _startOffsets{0.f};
    engine::Vec2 _sizes{0.f};
};

using LoopModelList = std::vector<std::shared_ptr<BaseLoopModel>>;

// A cell object's behaviour: builds its look from a model.
class BaseCell : public engine::Component {
public:
    int RenderIndex = -1;
    CellEnum CellType = CellEnum::Test;

    virtual void BuildData(BaseLoopModel& model) = 0;
    virtual void OnReset() {}
};

// Parked cell objects per cell type, for one list view.
class LoopObjectPool {
public:
    using CellAttacher = std::function<BaseCell*(engine::GameObject&)>;

    void SetLoopContent(engine::ui::RectTransform* content);
    // The cell component is named by its registered type name, as templates name it.
    bool RegisterCell(CellEnum type, engine::GameObject* cellTemplate, const std::string& cellTypeName);
    template <class TCell>
    bool RegisterCell(CellEnum type, engine::GameObject* cellTemplate) {
        static_assert(std::is_base_of_v<BaseCell, TCell>);
        return RegisterCell(type, cellTemplate,
                            [](engine::GameObject& go) -> BaseCell* { return go.AddComponent<TCell>(); });
    }
    engine::GameObject* GetObject(CellEnum type);
    engine::GameObject* CreateObject(CellEnum type);
    // The attacher of the type's cell component; none (logged) when it cannot make one.
    CellAttacher GetCellType(CellEnum type) const;
    void ReturnObject(engine::GameObject* object);
    void ClearPool();
    std::vector<engine::GameObject*> RegisteredTemplates() const;

    engine::GameObject* Container() const { return _objectPoolContainer.Get(); }
    size_t ParkedCount(CellEnum type) const;

private:
    struct CellClass {
        std::string typeName;  // empty when registered from C++ with a type
        CellAttacher attach;
    };
    bool RegisterCell(CellEnum type, engine::GameObject* cellTemplate, CellAttacher attach, std::string typeName = {});

    std::map<CellEnum, std::deque<engine::Ref<engine::GameObject>>> _poolDic;
    std::map<CellEnum, engine::Ref<engine::GameObject>> _templates;
    std::map<CellEnum, CellClass> _cellTypeDic;
    engine::Ref<engine::ui::RectTransform> _contentTrans;
    engine::Ref<engine::GameObject> _objectPoolContainer;
};

// What a loop layout group offers the list view.
class ILoopLayout {
public:
    virtual ~ILoopLayout() = default;
    virtual void SetObjectPool(LoopObjectPool* pool) = 0;
    virtual LoopObjectPool* ObjectPool() const = 0;
    virtual void SetLoopModels(const LoopModelList& models) = 0;
    virtual void AddCalculateCompleteEvent(std::function<void()> action) = 0;
    virtual void SetChildAlongAxis(engine::ui::RectTransform* cellRect, const BaseLoopModel& model, int axis) = 0;
};

// A scroll view that keeps cells only for the models overlapping its view; the loop
// layout group on the content lays every model out.
class ScrollRectLoop : public engine::Component, public engine::ui::IBeginDragHandler {
public:
    LoopModelList LoopModels;

    void Awake() override;
    void OnDestroy() override;
    void OnBeginDrag(engine::ui::PointerEventData& data) override;

    template <class TCell>
    bool RegisterCell(CellEnum type, engine::GameObject* cellTemplate) {
        PrepareTemplate(cellTemplate);
        return _objectPool.RegisterCell<TCell>(type, cellTemplate);
    }
    bool RegisterCell(CellEnum type, engine::GameObject* cellTemplate, const std::string& cellTypeName);
    BaseCell* GetObject(CellEnum type);
    void ReturnObject(engine::GameObject* object);

    void RefreshView();
    void ScrollToIndex(int index, bool smooth = false, float duration = 0.5f);
    void ScrollToIndex2(int index, bool smooth = false, float duration = 0.5f);

    const std::set<int>& ShowIndexes() const { return _showIndexes; }
    const std::vector<engine::Ref<BaseCell>>& CurrentCells() const { return _currentRenderCell; }
    LoopObjectPool& Pool() { return _objectPool; }
    bool IsSmoothMoving() const { return _smoothMoveCo.IsRunning(); }

    void RenderCells(bool removeAll);

private:
    void GetVisualCell(engine::Vec2 normalized);
    // Once per layout: whether the models' rects run down (or right) in index order, so the
    // visible ones are found by bisection instead of testing every model each frame.
    void NoteModelOrder();
    void RemoveCells(bool removeAll);
    void ScrollTo(int index, bool middle, bool smooth, float duration);
    engine::Routine SmoothMove(engine::Vec2 target, float duration);
    static void PrepareTemplate(engine::GameObject* cellTemplate);
    // The content's loop layout, none once its component is gone.
    ILoopLayout* Layout() const;

    engine::Ref<engine::ui::ScrollRect> _scroll;
    engine::Ref<engine::ui::RectTransform> _contentRectTransform;
    std::set<int> _showIndexes;
    size_t _orderedModels = 0;  // models known to be in order along _orderAxis; 0 = unknown
    int _orderAxis = 1;
    std::vector<engine::Ref<BaseCell>> _currentRenderCell;
    std::set<int> _rendingIndexes;
    LoopObjectPool _objectPool;
    ILoopLayout* _loopLayout = nullptr;
    engine::Ref<engine::Component> _loopLayoutComponent;
    engine::RoutineHandle _smoothMoveCo;
    engine::ui::UIEventSubscription _valueSubscription;
};

}  // namespace game
