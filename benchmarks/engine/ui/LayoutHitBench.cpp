#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RegisterUI.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextService.h"
#include "engine/ui/UISystem.h"

using namespace engine;
using namespace engine::ui;

// A long list: `count` cards (each an image with a layout element) in a vertical layout
// group with a content size fitter inside a masked scroll view.
class CardList {
public:
    explicit CardList(int count) : engine_(Config()) {
        RegisterUIComponents();
        TextServices::Install(std::make_unique<SimpleTextService>());
        engine_.GetInput().SetScreen(1080, 1920, 160.f);

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        auto* view = GameObject::Create("View", canvas->GetTransform())->AddComponent<RectTransform>();
        view->Stretch();
        view->GetGameObject()->AddComponent<RectMask2D>();
        content_ = GameObject::Create("Content", view->GetTransform())->AddComponent<RectTransform>();
        content_->SetAnchors({0, 1}, {1, 1});
        content_->SetPivot({0.5f, 1});
        auto* group = content_->GetGameObject()->AddComponent<VerticalLayoutGroup>();
        group->spacing = 8;
        group->childControlWidth = group->childControlHeight = true;
        group->childForceExpandHeight = false;
        content_->GetGameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < count; ++i) {
            auto* card = GameObject::Create("Card", content_->GetTransform());
            card->AddComponent<RectTransform>();
            card->AddComponent<Image>();
            card->AddComponent<LayoutElement>()->preferredHeight = 120.f + static_cast<float>(i % 3) * 10.f;
        }
        view->GetGameObject()->AddComponent<ScrollRect>()->content = content_;
        engine_.Step(1.f / 60.f);
    }
    ~CardList() { TextServices::Install(nullptr); }
    CardList(const CardList&) = delete;
    CardList& operator=(const CardList&) = delete;

    // Moves the list on by one scroll step, wrapping far down.
    void Scroll() {
        content_->SetAnchoredPosition({0, y_});
        y_ = y_ > 100000.f ? 0.f : y_ + 37.f;
    }
    RectTransform* Content() const { return content_; }

private:
    static EngineConfig Config() {
        EngineConfig config;
        config.randomSeed = 1;
        return config;
    }
    Engine engine_;
    RectTransform* content_ = nullptr;
    float y_ = 0;
};

// Each iteration dirties the list, rebuilds its layout, walks the canvas and hit-tests one
// pointer, as one frame of a list whose content changed does.
static void BM_LayoutAndHitTest2000(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    CardList list(count);
    UISystem& ui = UISystem::Ensure();
    for (auto _ : state) {
        list.Scroll();
        LayoutRebuilder::MarkLayoutForRebuild(list.Content());
        ui.Refresh();
        RaycastResult hit = ui.Raycast({540.f, 960.f});
        benchmark::DoNotOptimize(hit.graphic);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LayoutAndHitTest2000)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Nothing dirty: the list only scrolls, so a frame is the canvas walk and the hit test.
static void BM_ScrollSteadyState2000(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    CardList list(count);
    UISystem& ui = UISystem::Ensure();
    for (auto _ : state) {
        list.Scroll();
        ui.Refresh();
        RaycastResult hit = ui.Raycast({540.f, 960.f});
        benchmark::DoNotOptimize(hit.graphic);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ScrollSteadyState2000)->Arg(2000)->Unit(benchmark::kMicrosecond);
