/*
 * Shows a long list of models with few cell objects by drawing just those models whose stored
 * rects overlap the view. RefreshView hands the models to the layout group, whose completion
 * action checks their order and redraws everything; scrolling afterwards exchanges only the cells
 * that enter or leave. Cells come from LoopObjectPool, which clones registered templates and parks
 * returned cells for reuse. Models, layout and view share the same model objects, so a rect
 * written by the layout is what the visibility test and ScrollTo read.
 */
#include "ui/lists/LoopList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/ui/Layout.h"
#include "foundation/EngineLog.h"
#include "foundation/GlobalFunc.h"

namespace game {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::ui::RectOf;
using engine::ui::RectTransform;

// Values without a name here are shown as their number, which keeps error messages usable for
// them.
std::string CellEnumName(CellEnum type) {
    if (type == CellEnum::Test) return "Test";
    return std::to_string(static_cast<int>(type));
}

// ---- BaseLoopModel ----

bool BaseLoopModel::ValidAxis(int axis) {
    // Guards the indexing by axis in the accessors: a bad axis is logged, writes are dropped and
    // reads give 0.
    if (axis == 0 || axis == 1) return true;
    EngineLog::Error("BaseLoopModel: axis " + std::to_string(axis) + " is neither 0 nor 1");
    return false;
}

void BaseLoopModel::RefreshCellRect() { _cellRect = {_startOffsets.x, _startOffsets.y, _sizes.x, _sizes.y}; }

// The rect is rebuilt on axis 1 alone, so callers write axis 0 first and axis 1 last. After a lone
// write to axis 0, GetCellRect still returns the earlier rect.
void BaseLoopModel::RefreshCellSizeData(int axis, float startOffset, float size) {
    if (!ValidAxis(axis)) return;
    _startOffsets[axis] = startOffset;
    _sizes[axis] = size;
    if (axis == 1) RefreshCellRect();
}

float BaseLoopModel::GetOffset(int axis) const { return ValidAxis(axis) ? _startOffsets[axis] : 0.f; }
float BaseLoopModel::GetSize(int axis) const { return ValidAxis(axis) ? _sizes[axis] : 0.f; }

// ---- LoopObjectPool ----

void LoopObjectPool::SetLoopContent(RectTransform* content) {
    _contentTrans = content;
    // The container is made once; later calls just switch the content. It is a sibling of the
    // content, so parked cells are not among the content's children that RemoveCells collects.
    if (_objectPoolContainer || !content) return;
    GameObject* container = GameObject::Create("ObjectPoolContainer", content->Parent());
    auto* rect = container->AddComponent<RectTransform>();
    rect->SetLocalPosition(Vec3(0.f));
    rect->SetLocalScale(Vec3(1.f));
    _objectPoolContainer = container;
}

bool LoopObjectPool::RegisterCell(CellEnum type, GameObject* cellTemplate, const std::string& cellTypeName) {
    // A null attacher makes GetCellType look the class up by name when a cell is created, so a
    // wrong name shows up then and not at registration.
    return RegisterCell(type, cellTemplate, nullptr, cellTypeName);
}

bool LoopObjectPool::RegisterCell(CellEnum type, GameObject* cellTemplate, CellAttacher attach, std::string typeName) {
    // The first registration stays in force; a second one for the same type is refused without
    // changing anything.
    if (_templates.contains(type) || _cellTypeDic.contains(type)) {
        EngineLog::Error("LoopObjectPool: cell type " + CellEnumName(type) + " is registered twice");
        return false;
    }
    _templates[type] = cellTemplate;
    _cellTypeDic[type] = {std::move(typeName), std::move(attach)};
    return true;
}

GameObject* LoopObjectPool::GetObject(CellEnum type) {
    // Indexing creates the queue for this type if needed. ReturnObject depends on that, since it
    // parks a cell only where a queue exists.
    auto& queue = _poolDic[type];
    GameObject* object = nullptr;
    while (!object && !queue.empty()) {
        object = queue.front().Get();  // a parked cell destroyed by someone else is skipped
        queue.pop_front();
    }
    // A new clone is made only when no living parked cell is left, so the pool grows to the
    // largest number of cells in use at once.
    if (!object) object = CreateObject(type);
    if (!object) return nullptr;
    object->SetActive(true);
    if (_contentTrans) object->GetTransform()->SetParent(_contentTrans.Get(), true);
    // Clears the scale and position left from the previous use; the layout gives the final place
    // later.
    object->GetTransform()->SetLocalScale(Vec3(1.f));
    object->GetTransform()->SetPosition(Vec3(0.f));
    return object;
}

// Clones the template and attaches the cell behaviour. It returns null for a missing template, a
// failed clone or a failed attach.
GameObject* LoopObjectPool::CreateObject(CellEnum type) {
    auto found = _templates.find(type);
    if (found == _templates.end() || !found->second) {
        EngineLog::Error("没有声明枚举类型为" + CellEnumName(type) + "的预制");
        return nullptr;
    }
    GameObject* object =
        engine::Templates::Instantiate(*found->second, _contentTrans ? _contentTrans.Get() : nullptr);
    if (!object) return nullptr;
    object->GetTransform()->SetLocalScale(Vec3(1.f));
    object->GetTransform()->SetLocalPosition(Vec3(0.f));
    BaseCell* cell = nullptr;
    if (CellAttacher attach = GetCellType(type)) cell = attach(*object);
    if (!cell) {
        // A cell object without its behaviour could never go back to the pool.
        object->SetActive(false);
        GameObject::Destroy(object);
        return nullptr;
    }
    // ReturnObject finds the right queue by this value.
    cell->CellType = type;
    return object;
}

// Gives the function that attaches the cell class. An attacher supplied in code wins; otherwise
// the registered name is looked up and checked.
LoopObjectPool::CellAttacher LoopObjectPool::GetCellType(CellEnum type) const {
    auto found = _cellTypeDic.find(type);
    if (found == _cellTypeDic.end()) {
        EngineLog::Error("请求了没有声明的cell");
        return nullptr;
    }
    const CellClass& cls = found->second;
    if (cls.attach) return cls.attach;
    // Named in a template: it must be a registered component type derived from BaseCell.
    const engine::ComponentType* info = engine::ComponentRegistry::Instance().Find(cls.typeName);
    bool derives = false;
    if (info) {
        // A temporary instance is created just to test whether the type derives from BaseCell, and
        // is destroyed at the end of the block.
        std::unique_ptr<engine::Component> probe = info->create();
        derives = dynamic_cast<BaseCell*>(probe.get()) != nullptr;
    }
    if (!derives) {
        EngineLog::Error("所获取的cell类型非继承自BaseCell");
        return nullptr;
    }
    // The lambda takes its own copy of the name, so it does not depend on the dictionary entry,
    // which ClearPool removes.
    std::string name = cls.typeName;
    return [name](GameObject& go) { return dynamic_cast<BaseCell*>(go.AddComponent(name)); };
}

// Resets a cell and parks it. An object without a BaseCell is ignored, and a cell whose type has
// no queue is reset but stays active where it is.
void LoopObjectPool::ReturnObject(GameObject* object) {
    if (!object) return;
    auto* cell = object->GetComponent<BaseCell>();
    if (cell) cell->OnReset();
    if (!cell) return;
    auto queue = _poolDic.find(cell->CellType);
    if (queue == _poolDic.end()) return;
    if (_objectPoolContainer) object->GetTransform()->SetParent(_objectPoolContainer->GetTransform(), true);
    object->SetActive(false);
    // Parked at the back while GetObject takes from the front, so cells are reused in turn.
    queue->second.push_back(object);
}

// Destroys parked cells and forgets the registrations. Cells still in use are not touched, and the
// container object stays.
void LoopObjectPool::ClearPool() {
    _contentTrans = nullptr;
    _templates.clear();
    for (auto& [type, queue] : _poolDic)
        for (auto& parked : queue)
            if (parked) GameObject::Destroy(parked.Get());
    _poolDic.clear();
    _cellTypeDic.clear();
}

std::vector<GameObject*> LoopObjectPool::RegisteredTemplates() const {
    std::vector<GameObject*> out;
    // Templates that are null or already destroyed are left out, so callers can use each pointer
    // directly.
    for (const auto& [type, ref] : _templates)
        if (ref) out.push_back(ref.Get());
    return out;
}

size_t LoopObjectPool::ParkedCount(CellEnum type) const {
    // Uses find, because indexing would add a queue and is not possible in a const method. Entries
    // whose cell was destroyed still count until GetObject skips them.
    auto found = _poolDic.find(type);
    return found == _poolDic.end() ? 0 : found->second.size();
}

// ---- ScrollRectLoop ----

void ScrollRectLoop::Awake() {
    _scroll = GetGameObject()->GetComponent<engine::ui::ScrollRect>();
    if (!_scroll) {
        EngineLog::Error("ScrollRectLoop: no ScrollRect on " + GetGameObject()->Name());
        return;
    }
    _contentRectTransform = _scroll->content;
    if (!_contentRectTransform) {
        EngineLog::Error("ScrollRectLoop: the ScrollRect of " + GetGameObject()->Name() + " has no content");
        return;
    }
    // The first component that implements ILoopLayout is used. Both the interface and the
    // component are kept, because Layout checks the component before giving out the interface.
    for (const auto& component : _contentRectTransform->GetGameObject()->Components()) {
        if (auto* layout = dynamic_cast<ILoopLayout*>(component.get())) {
            _loopLayout = layout;
            _loopLayoutComponent = component.get();
            break;
        }
    }
    if (_loopLayout) {
        _loopLayout->SetObjectPool(&_objectPool);
        _loopLayout->AddCalculateCompleteEvent([this] {
            // The order has to be noted before drawing, as GetVisualCell chooses its search by it.
            // Everything is redrawn because the models behind the old indexes may have changed.
            NoteModelOrder();
            RenderCells(true);
        });
    } else {
        EngineLog::Error("ScrollRectLoop: the content of " + GetGameObject()->Name() + " has no loop layout group");
    }
    // Scrolling passes false, so cells that remain visible are neither returned nor rebuilt.
    _valueSubscription = engine::ui::UIEventSubscription(_scroll->onValueChanged, [this](Vec2) { RenderCells(false); });
    _objectPool.SetLoopContent(_contentRectTransform.Get());
}

// The layout holds a pointer to this object's pool and an action that captures this, so both are
// withdrawn before the pool is cleared.
void ScrollRectLoop::OnDestroy() {
    _valueSubscription.Reset();
    if (ILoopLayout* layout = Layout()) {
        layout->SetObjectPool(nullptr);
        layout->AddCalculateCompleteEvent(nullptr);
    }
    _objectPool.ClearPool();
}

void ScrollRectLoop::OnBeginDrag(engine::ui::PointerEventData&) {
    // A running smooth move sets the position every frame and would work against the drag.
    if (_smoothMoveCo.IsRunning()) StopRoutine(_smoothMoveCo);
}

// Anchors are set on the template so that each clone has them. Both anchors are the same point,
// which lets SizeDelta be read as the cell's size when measuring.
void ScrollRectLoop::PrepareTemplate(GameObject* cellTemplate) {
    if (auto* rect = cellTemplate ? RectOf(cellTemplate) : nullptr) rect->SetAnchors({0.f, 1.f}, {0.f, 1.f});
}

bool ScrollRectLoop::RegisterCell(CellEnum type, GameObject* cellTemplate, const std::string& cellTypeName) {
    PrepareTemplate(cellTemplate);
    return _objectPool.RegisterCell(type, cellTemplate, cellTypeName);
}

BaseCell* ScrollRectLoop::GetObject(CellEnum type) {
    GameObject* object = _objectPool.GetObject(type);
    return object ? object->GetComponent<BaseCell>() : nullptr;
}

void ScrollRectLoop::ReturnObject(GameObject* object) { _objectPool.ReturnObject(object); }

ILoopLayout* ScrollRectLoop::Layout() const { return _loopLayoutComponent ? _loopLayout : nullptr; }

// Call this after changing LoopModels. The calculation and the redraw have both finished when it
// returns.
void ScrollRectLoop::RefreshView() {
    if (ILoopLayout* layout = Layout()) layout->SetLoopModels(LoopModels);
}

// Fills _showIndexes with the models that overlap the view, by binary search when their order
// allows it and by a full scan otherwise.
void ScrollRectLoop::GetVisualCell(Vec2 normalized) {
    _showIndexes.clear();
    if (LoopModels.empty() || !_contentRectTransform) return;
    Vec2 content = _contentRectTransform->GetRect().Size();
    Vec2 view = RectOf(GetGameObject())->GetRect().Size();
    // Normalized y is 1 at the top while cell offsets grow downwards, hence the inversion. Content
    // 1000 high, a view of 200 and y at 0.75 give 0.25 * 800 = 200, so 200 to 400 is visible.
    engine::ui::Rect visible{normalized.x * (content.x - view.x), (1.f - normalized.y) * (content.y - view.y), view.x,
                             view.y};
    // A count of 0 means no usable order was found, and another mismatch means the list changed
    // length since the last calculation. The full scan then also skips null models.
    if (_orderedModels != LoopModels.size()) {
        for (size_t i = 0; i < LoopModels.size(); ++i)
            if (LoopModels[i] && LoopModels[i]->GetCellRect().Overlaps(visible)) _showIndexes.insert(static_cast<int>(i));
        return;
    }
    const bool down = _orderAxis == 1;
    const float from = down ? visible.y : visible.x, to = down ? visible.YMax() : visible.XMax();
    // The first model whose far edge passes the view's near edge; then on until a model
    // starts past the view's far edge.
    auto first = std::partition_point(LoopModels.begin(), LoopModels.end(), [&](const std::shared_ptr<BaseLoopModel>& m) {
        const engine::ui::Rect& r = m->GetCellRect();
        return (down ? r.YMax() : r.XMax()) <= from;
    });
    // With cells 100 high and 200 to 400 visible, the search passes over models 0 and 1, takes 2
    // and 3, and stops at 4, which starts at 400. The overlap test is still needed for the other
    // axis, where a grid column may lie outside the view.
    for (auto it = first; it != LoopModels.end(); ++it) {
        const engine::ui::Rect& r = (*it)->GetCellRect();
        if ((down ? r.y : r.x) >= to) break;
        if (r.Overlaps(visible)) _showIndexes.insert(static_cast<int>(it - LoopModels.begin()));
    }
}

// Decides whether binary search may be used. The count is cleared first, so an early return leaves
// GetVisualCell on the full scan; a null model also prevents the search, which dereferences each
// model it visits.
void ScrollRectLoop::NoteModelOrder() {
    _orderedModels = 0;
    if (LoopModels.empty() || !_contentRectTransform) return;
    for (const auto& model : LoopModels)
        if (!model) return;
    const auto inOrder = [&](int axis) {
        for (size_t i = 1; i < LoopModels.size(); ++i) {
            const engine::ui::Rect& a = LoopModels[i - 1]->GetCellRect();
            const engine::ui::Rect& b = LoopModels[i]->GetCellRect();
            const float aMin = axis == 1 ? a.y : a.x, bMin = axis == 1 ? b.y : b.x;
            const float aMax = axis == 1 ? a.YMax() : a.XMax(), bMax = axis == 1 ? b.YMax() : b.XMax();
            // Both edges must never step back. A model at 0 to 300 followed by one at 100 to 200
            // has ordered starts but not ordered ends, and the search looks at the ends. Equal
            // edges are fine, so the cells of one grid row pass.
            if (bMin < aMin || bMax < aMax) return false;
        }
        return true;
    };
    // The axis the content scrolls along: the one where it is longer than the view.
    const Vec2 content = _contentRectTransform->GetRect().Size();
    const Vec2 view = RectOf(GetGameObject())->GetRect().Size();
    const int axis = content.y - view.y >= content.x - view.x ? 1 : 0;
    if (inOrder(axis)) {
        _orderAxis = axis;
        _orderedModels = LoopModels.size();
    }
}

// Returns cells that are no longer needed and notes in _rendingIndexes which ones stay. It
// compares with _showIndexes, so GetVisualCell has to run first.
void ScrollRectLoop::RemoveCells(bool removeAll) {
    _rendingIndexes.clear();
    if (removeAll) {
        // Collected before returning them, because ReturnObject moves a cell to another parent and
        // would change the child list during the loop.
        std::vector<GameObject*> cells;
        if (_contentRectTransform)
            for (const auto& child : _contentRectTransform->GetGameObject()->Children())
                if (child->GetComponent<BaseCell>()) cells.push_back(child.get());
        for (GameObject* cell : cells) _objectPool.ReturnObject(cell);
        _currentRenderCell.clear();
        return;
    }
    std::vector<engine::Ref<BaseCell>> kept;
    for (auto& ref : _currentRenderCell) {
        BaseCell* cell = ref.Get();
        // A destroyed cell is dropped without noting its index, so RenderCells draws that model
        // again if it is visible.
        if (!cell) continue;
        if (_showIndexes.contains(cell->RenderIndex)) {
            _rendingIndexes.insert(cell->RenderIndex);
            kept.push_back(ref);
        } else {
            _objectPool.ReturnObject(cell->GetGameObject());
        }
    }
    _currentRenderCell = std::move(kept);
}

// Cells are returned before new ones are requested, so they can be reused at once: when the view
// moves from models 2 and 3 to 3 and 4, the cell of 2 can serve 4 if the type matches.
void ScrollRectLoop::RenderCells(bool removeAll) {
    if (!_scroll) return;
    GetVisualCell(_scroll->NormalizedPosition());
    RemoveCells(removeAll);
    for (int index : _showIndexes) {
        // A cell that stays is not built again, so changed model data appears on it only after
        // RefreshView.
        if (_rendingIndexes.contains(index)) continue;
        BaseLoopModel& model = *LoopModels[static_cast<size_t>(index)];
        BaseCell* cell = GetObject(model.CellType());
        if (!cell) continue;
        // RemoveCells compares this index with the visible ones on the next scroll.
        cell->RenderIndex = index;
        _currentRenderCell.emplace_back(cell);
        cell->BuildData(model);
        if (ILoopLayout* layout = Layout()) {
            RectTransform* rect = RectOf(cell->GetGameObject());
            // Placed after BuildData, so the offset and size stored in the model are applied last.
            layout->SetChildAlongAxis(rect, model, 0);
            layout->SetChildAlongAxis(rect, model, 1);
        }
    }
}

void ScrollRectLoop::ScrollToIndex(int index, bool smooth, float duration) { ScrollTo(index, false, smooth, duration); }
void ScrollRectLoop::ScrollToIndex2(int index, bool smooth, float duration) { ScrollTo(index, true, smooth, duration); }

// Converts a cell's position to a normalized scroll position. For a cell at 400, a view of 200 and
// content of 1000 the range is 800, giving y = 1 - 400 / 800 = 0.5. With middle the cell's top
// edge goes to the middle of the view: 1 - 300 / 800 = 0.625. Horizontally middle has no effect.
void ScrollRectLoop::ScrollTo(int index, bool middle, bool smooth, float duration) {
    if (index < 0 || index >= static_cast<int>(LoopModels.size()) || !LoopModels[static_cast<size_t>(index)]) {
        EngineLog::Error("ScrollRectLoop: no model at index " + std::to_string(index) + " of " +
                         std::to_string(LoopModels.size()));
        return;
    }
    if (!_scroll || !_contentRectTransform) return;
    const engine::ui::Rect& cell = LoopModels[static_cast<size_t>(index)]->GetCellRect();
    Vec2 content = _contentRectTransform->GetRect().Size();
    Vec2 view = RectOf(GetGameObject())->GetRect().Size();
    Vec2 range = content - view;
    // A content no longer than the view has nowhere to go.
    float x = range.x > 0.f ? std::clamp(cell.XMin() / range.x, 0.f, 1.f) : 0.f;
    float top = middle ? cell.YMin() - view.y * 0.5f : cell.YMin();
    float y = range.y > 0.f ? std::clamp(1.f - top / range.y, 0.f, 1.f) : 1.f;
    Vec2 target{x, y};
    // Stops an earlier move first, even for an immediate jump, or it would overwrite the new
    // position on the next frame.
    if (_smoothMoveCo.IsRunning()) StopRoutine(_smoothMoveCo);
    if (!smooth) {
        _scroll->SetNormalizedPosition(target);
        return;
    }
    _smoothMoveCo = StartRoutine(SmoothMove(target, duration));
}

// Eases from the position at the start to a target fixed beforehand, so a change of the content's
// size during the move is not followed.
engine::Routine ScrollRectLoop::SmoothMove(Vec2 target, float duration) {
    Vec2 start = _scroll->NormalizedPosition();
    float t = 0.f;
    // A duration of 0 or less skips the loop, which also avoids the division, and goes straight to
    // the target.
    while (t < duration) {
        float q = std::clamp(GlobalFunc::easeOutQuart(0.f, 1.f, t / duration), 0.f, 1.f);
        _scroll->SetNormalizedPosition(start + (target - start) * q);
        t += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    // The last step of the loop usually falls short of the full duration, so the exact target is
    // set at the end.
    _scroll->SetNormalizedPosition(target);
}

}  // namespace game
