#include <algorithm>

#include <benchmark/benchmark.h>

#include "../../tests/ui/UIFrameworkEnv.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "ui/lists/CircularScrollView.h"
#include "ui/lists/LoopLayoutGroups.h"
#include "ui/lists/LoopList.h"

using namespace game;

namespace {

struct Scroller {
    uitest::UIFrameworkEnv env{false};
    engine::ui::RectTransform* view = nullptr;
    engine::ui::ScrollRect* scroll = nullptr;
    engine::ui::RectTransform* content = nullptr;

    Scroller() {
        view = uitest::UIFrameworkEnv::MakeRect(nullptr, "List", {1080, 1600});
        view->GetGameObject()->SetActive(false);
        scroll = view->GetGameObject()->AddComponent<engine::ui::ScrollRect>();
        scroll->horizontal = false;
        scroll->inertia = false;
        content = uitest::UIFrameworkEnv::MakeRect(view->GetGameObject(), "Content", {1080, 0}, {0, 1}, {0, 1}, {0, 1});
        scroll->content = content;
    }
};

struct Row : BaseLoopModel {
    CellEnum CellType() const override { return CellEnum::Test; }
};
// Without child control a cell sizes itself as it is built.
class RowCell : public BaseCell {
public:
    void BuildData(BaseLoopModel&) override { engine::ui::RectOf(GetGameObject())->SetSizeDelta({1080, 200}); }
};

// A scroll at one speed whatever the list's length (37 units a frame, about a card every
// five frames), down to the end and back up, so every length rebinds cells equally often.
struct Sweep {
    float end;
    float at = 0.f, step = 37.f;
    float Next() {
        at += step;
        if (at > end || at < 0.f) {
            step = -step;
            at = std::clamp(at, 0.f, end);
        }
        return at;
    }
};

}  // namespace

// A circular list scrolled down and back: the cost of one scroll change, which should
// follow the cells shown, not the list's length, and the cell objects it needed.
static void BM_CircularListScroll(benchmark::State& state) {
    Scroller s;
    auto* cell = uitest::UIFrameworkEnv::MakeRect(s.content->GetGameObject(), "Cell", {1080, 200}, {0, 1}, {0, 1}, {0, 1});
    (void)cell;
    auto* list = s.view->GetGameObject()->AddComponent<CircularScrollView::UICircularScrollView>();
    list->m_Direction = CircularScrollView::e_Direction::Vertical;
    s.view->GetGameObject()->SetActive(true);
    list->Init([](engine::GameObject*, int) {});
    const int count = static_cast<int>(state.range(0));
    list->ShowList(count);
    const float bottom = static_cast<float>(count) * 200.f - 1600.f;
    Sweep sweep{bottom};
    for (auto _ : state) {
        s.content->SetAnchoredPosition({0, sweep.Next()});
        // One engine frame, as the game runs it: the scroll view reports the move and the
        // list updates its cells (and cells enabled this frame start).
        s.env.Frames(1);
    }
    state.counters["cell_objects"] = static_cast<double>(s.content->GetGameObject()->ChildCount() - 1);
}
BENCHMARK(BM_CircularListScroll)->Arg(1000)->Arg(10000)->Arg(100000);

// A loop list laid out once, then scrolled top to bottom and back: the cost of one
// re-render, which should follow the cells shown (8 or 9), not the rows.
static void BM_LoopListScroll(benchmark::State& state) {
    Scroller s;
    auto* group = s.content->GetGameObject()->AddComponent<VerticalLoopLayoutGroup>();
    group->childForceExpandHeight = false;
    s.content->GetGameObject()->AddComponent<engine::ui::ContentSizeFitter>()->verticalFit =
        engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    auto* list = s.view->GetGameObject()->AddComponent<ScrollRectLoop>();
    s.view->GetGameObject()->SetActive(true);
    auto* cellTemplate = uitest::UIFrameworkEnv::MakeRect(nullptr, "Row", {1080, 200});
    cellTemplate->GetGameObject()->SetActive(false);
    list->RegisterCell<RowCell>(CellEnum::Test, cellTemplate->GetGameObject());
    for (int64_t i = 0; i < state.range(0); ++i) list->LoopModels.push_back(std::make_shared<Row>());
    list->RefreshView();
    const float bottom = static_cast<float>(state.range(0)) * 200.f - 1600.f;
    Sweep sweep{bottom};
    for (auto _ : state) {
        s.scroll->SetVerticalNormalizedPosition(1.f - sweep.Next() / bottom);
        s.env.Frames(1);
    }
    state.counters["shown"] = static_cast<double>(list->CurrentCells().size());
}
BENCHMARK(BM_LoopListScroll)->Arg(1000)->Arg(5000)->Arg(10000);
