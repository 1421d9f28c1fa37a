/*
 * Sets up an engine with a UI for one test and wraps the steps the tests repeat: making canvases
 * and rects, and sending pointer events. The pointer helpers queue an event and then run one
 * frame, so two calls in a row land in different frames.
 */
#pragma once

#include <memory>

#include "../core/TestEngine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RegisterUI.h"
#include "engine/ui/TextService.h"
#include "engine/ui/UISystem.h"

namespace uitest {

// An engine with a 1080x1920 screen, the UI types registered and the font-free text service.
struct UIEnv {
    enginetest::TestEngine env;
    UIEnv() {
        engine::ui::RegisterUIComponents();
        engine::ui::TextServices::Install(std::make_unique<engine::ui::SimpleTextService>());
        env.engine->GetInput().SetScreen(1080, 1920, 160.f);
    }
    // The text service is installed globally, so it is removed here to keep it from reaching the
    // next test. The body runs before env is destroyed.
    ~UIEnv() { engine::ui::TextServices::Install(nullptr); }

    // A canvas with a higher order is hit first where two overlap. No scaler is added, so a test
    // that wants one adds it.
    engine::GameObject* MakeCanvas(const char* name = "Canvas", int order = 0) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<engine::ui::RectTransform>();
        go->AddComponent<engine::ui::Canvas>()->sortingOrder = order;
        return go;
    }
    // A child rect with anchors, size and position.
    static engine::ui::RectTransform* MakeRect(engine::GameObject* parent, const char* name, engine::Vec2 anchorMin,
                                               engine::Vec2 anchorMax, engine::Vec2 size, engine::Vec2 pos = {0, 0}) {
        auto* go = engine::GameObject::Create(name, parent->GetTransform());
        auto* rect = go->AddComponent<engine::ui::RectTransform>();
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(pos);
        return rect;
    }
    void Frame() { env.Frames(1); }
    void Press(engine::Vec2 p, int id = 0) {
        env.engine->GetInput().PointerDown(id, p);
        Frame();
    }
    void Move(engine::Vec2 p, int id = 0) {
        env.engine->GetInput().PointerMove(id, p);
        Frame();
    }
    void Release(engine::Vec2 p, int id = 0) {
        env.engine->GetInput().PointerUp(id, p);
        Frame();
    }
};

}  // namespace uitest
