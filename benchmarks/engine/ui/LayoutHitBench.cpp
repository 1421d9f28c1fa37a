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

// A long list: 2,000 cards (each an image with a layout element) in a vertical layout
// group inside a scroll view. Each iteration dirties the list, rebuilds its layout, walks
// the canvas and hit-tests one pointer, as one frame of a scrolling list does.
static void BM_LayoutAndHitTest2000(benchmark::State& state) {
    EngineConfig config;
    config.randomSeed = 1;
    Engine engine(config);
    RegisterUIComponents();
    TextServices::Install(std::make_unique<SimpleTextService>());
    engine.GetInput().SetScreen(1080, 1920, 160.f);

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto* view = GameObject::Create("View", canvas->GetTransform())->AddComponent<RectTransform>();
    view->Stretch();
    view->GetGameObject()->AddComponent<RectMask2D>();
    auto* content = GameObject::Create("Content", view->GetTransform())->AddComponent<RectTransform>();
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    auto* group = content->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    group->spacing = 8;
    group->childControlWidth = group->childControlHeight = true;
    group->childForceExpandHeight = false;
    content->GetGameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* card = GameObject::Create("Card", content->GetTransform());
        card->AddComponent<RectTransform>();
        card->AddComponent<Image>();
        card->AddComponent<LayoutElement>()->preferredHeight = 120.f + static_cast<float>(i % 3) * 10.f;
    }
    auto* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    engine.Step(1.f / 60.f);
    UISystem& ui = UISystem::Ensure();

    float y = 0;
    for (auto _ : state) {
        content->SetAnchoredPosition({0, y});
        y = y > 100000.f ? 0.f : y + 37.f;
        LayoutRebuilder::MarkLayoutForRebuild(content);
        ui.Refresh();
        RaycastResult hit = ui.Raycast({540.f, 960.f});
        benchmark::DoNotOptimize(hit.graphic);
    }
    state.SetItemsProcessed(state.iterations() * count);
    TextServices::Install(nullptr);
}
BENCHMARK(BM_LayoutAndHitTest2000)->Arg(2000)->Unit(benchmark::kMicrosecond);
