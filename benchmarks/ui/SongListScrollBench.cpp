/*
 * Measures the card recycling of a long song list by moving its content by hand and calling the
 * list's scroll handler directly. No engine frame runs inside the loop, so layout and drawing stay
 * out of the figure.
 */
#include <benchmark/benchmark.h>

#include "../../tests/ui/UIFrameworkEnv.h"
#include "engine/ui/ScrollRect.h"
#include "ui/ScrollViewExpand.h"

using namespace game;

namespace {
struct Row : ITableItem {
    explicit Row(int k) : key(k) {}
    int Key() const override { return key; }
    // The row's index, so keys are unique from 0 to 999.
    int key;
};
class BenchCard : public UIScrollViewItem {
public:
    // Must match the template name added to the environment below.
    std::string PrefabName() const override { return "UI/Test/Card"; }
};
}  // namespace

// A 1,000-row song list scrolled down and back for 10 s of 60 Hz frames: the cost of one
// recycling frame, and the cards made (it must stay at the pool size).
static void BM_SongListScroll(benchmark::State& state) {
    uitest::UIFrameworkEnv env(false);
    env.AddTemplate("UI/Test/Card", uitest::RectTemplate("Card", 1000, 200));
    SongCardFactory::Instance().Set(SongCardKind::NormalSongCard, [](engine::GameObject* parent, float) {
        return UIItem::Create<BenchCard>(parent->GetTransform());
    });
    auto* view = uitest::UIFrameworkEnv::MakeRect(nullptr, "SongScrollView", {1080, 1600});
    // Kept inactive until the references are set, so the list first becomes active fully wired.
    view->GetGameObject()->SetActive(false);
    auto* scroll = view->GetGameObject()->AddComponent<engine::ui::ScrollRect>();
    auto* viewport = uitest::UIFrameworkEnv::MakeRect(view->GetGameObject(), "Viewport", {0, 0}, {0, 0}, {1, 1});
    auto* content = uitest::UIFrameworkEnv::MakeRect(viewport->GetGameObject(), "Content", {0, 0}, {0, 1}, {1, 1}, {0.5f, 1});
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->inertia = false;
    auto* list = view->GetGameObject()->AddComponent<ScrollViewExpand>();
    list->m_content = content;
    list->m_scrollView = scroll;
    list->m_viewport = viewport;
    view->GetGameObject()->SetActive(true);
    CardRows rows;
    for (int i = 0; i < 1000; ++i) rows.push_back(std::make_shared<Row>(i));
    list->CreateScrollItems({SongCardKind::NormalSongCard}, SongListType::AllSong, {rows});
    // Taken before any scrolling; a higher final count means scrolling made new cards.
    const int created = list->CardsCreated();

    // 210 units a row, ten more than the card's height, less the view's 1,600: 208,400.
    const float bottom = 1000 * 210.f - 1600.f;
    const int frames = 600;
    int frame = 0;
    for (auto _ : state) {
        // Down the list in 5 s, back up in the next 5 s.
        const int f = frame++ % frames;
        // Frame 150 gives 0.5, frame 300 gives 1 at the bottom, and frame 450 gives 0.5 on the way
        // up.
        const float t = f < frames / 2 ? f / 300.f : (frames - f) / 300.f;
        content->SetAnchoredPosition({0, bottom * t});
        // With inertia off, the position comes from the line above; the velocity's sign follows
        // the direction of travel.
        scroll->SetVelocity({0, f < frames / 2 ? 1.f : -1.f});
        list->OnChangeContentY();
    }
    state.counters["cards_created"] = static_cast<double>(list->CardsCreated());
    state.counters["pool_size"] = static_cast<double>(created);
}
// 600 iterations make exactly one trip down and back.
BENCHMARK(BM_SongListScroll)->Iterations(600);
