#pragma once

#include "UIFrameworkEnv.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace uitest {

// A screen-sized canvas over the framework's engine, with touches fed through the input
// system so the event system routes them as it does for a player. Screen centre is
// (540, 960), y up; the canvas maps one unit to one pixel.
struct CanvasEnv {
    UIFrameworkEnv env{false};
    engine::GameObject* canvas = nullptr;

    CanvasEnv() {
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        env.Frames(1);
        if (auto* events = engine::ui::EventSystem::Current()) events->SetDragThreshold(10);
    }

    void Frame(int n = 1) { env.Frames(n); }
    void Press(engine::Vec2 p) {
        env.engine->GetInput().PointerDown(0, p);
        Frame();
    }
    void Move(engine::Vec2 p) {
        env.engine->GetInput().PointerMove(0, p);
        Frame();
    }
    void Release(engine::Vec2 p) {
        env.engine->GetInput().PointerUp(0, p);
        Frame();
    }
    // A finger drag in `steps` moves of `delta` each, one frame apart; the finger stays down.
    void DragBy(engine::Vec2 from, engine::Vec2 delta, int steps) {
        Press(from);
        for (int i = 1; i <= steps; ++i) Move(from + delta * static_cast<float>(i));
    }
    void KeyDown(engine::KeyCode key) {
        env.engine->GetInput().KeyDown(key);
        Frame();
    }
    void KeyUp(engine::KeyCode key) {
        env.engine->GetInput().KeyUp(key);
        Frame();
    }

    // A rect under `parent` (the canvas by default) centred at anchored `pos`.
    engine::ui::RectTransform* Rect(const char* name, engine::Vec2 size, engine::Vec2 pos = {0, 0},
                                    engine::GameObject* parent = nullptr) {
        auto* rect = UIFrameworkEnv::MakeRect(parent ? parent : canvas, name, size);
        rect->SetAnchoredPosition(pos);
        return rect;
    }
    // A hittable image rect.
    engine::ui::RectTransform* ImageRect(const char* name, engine::Vec2 size, engine::Vec2 pos = {0, 0},
                                         engine::GameObject* parent = nullptr) {
        auto* rect = Rect(name, size, pos, parent);
        rect->GetGameObject()->AddComponent<engine::ui::Image>();
        return rect;
    }

    // A scroll view of `size` centred on the screen: the view's own rect is the viewport,
    // the content hangs from its top-left corner. Built inactive, so components added
    // before Activate wake with the whole hierarchy in place.
    struct ScrollView {
        engine::ui::RectTransform* view = nullptr;
        engine::ui::ScrollRect* scroll = nullptr;
        engine::ui::RectTransform* content = nullptr;
        engine::GameObject* Object() const { return view->GetGameObject(); }
        void Activate() const { view->GetGameObject()->SetActive(true); }
    };
    ScrollView MakeScrollView(engine::Vec2 size, bool vertical, engine::Vec2 contentSize) {
        ScrollView s;
        s.view = ImageRect("ScrollView", size);
        s.view->GetGameObject()->SetActive(false);
        s.scroll = s.view->GetGameObject()->AddComponent<engine::ui::ScrollRect>();
        s.scroll->horizontal = !vertical;
        s.scroll->vertical = vertical;
        s.content = UIFrameworkEnv::MakeRect(s.view->GetGameObject(), "Content", contentSize, {0, 1}, {0, 1}, {0, 1});
        s.content->SetAnchoredPosition({0, 0});
        s.scroll->content = s.content;
        return s;
    }
};

}  // namespace uitest
