/*
 * Gives UI tests a small engine of their own and helpers that build rects, song-card lists and
 * JSON templates in code. An environment object must outlive whatever a test creates through it,
 * since its constructor brings up the engine, component types and text service and its destructor
 * takes them down with the shared registries. The list helper returns an inactive hierarchy, which
 * the test completes and then wakes with Activate.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextService.h"
#include "ui/RegisterUIFramework.h"
#include "ui/ScrollViewExpand.h"
#include "ui/UIItem.h"
#include "ui/UIRoot.h"
#include "ui/WindowManager.h"

namespace uitest {

// A list row known only by its key.
struct KeyRow : game::ITableItem {
    explicit KeyRow(int k) : key(k) {}
    int Key() const override { return key; }
    int key;
};

// An engine on a 1080x1920 screen with the framework's types registered, the font-free
// text service and the game's UI root template instantiated.
struct UIFrameworkEnv {
    std::filesystem::path dataDir;
    std::unique_ptr<engine::Engine> engine;
    engine::GameObject* root = nullptr;

    // Pass false when the test needs no canvas, or when it has to choose the screen size before
    // the UI root is instantiated.
    explicit UIFrameworkEnv(bool withRoot = true) {
        std::random_device rd;
        // The random suffix keeps test processes running side by side out of each other's data
        // folder.
        dataDir = std::filesystem::temp_directory_path() / ("uiframework-" + std::to_string(rd()));
        std::filesystem::create_directories(dataDir);
        engine::EngineConfig config;
        config.roots.persistentData = dataDir;
        config.randomSeed = 7;
        engine = std::make_unique<engine::Engine>(config);
        // Types are registered, the text service installed and the screen sized before the root is
        // instantiated, because the template's components are built and may read these at that
        // point.
        game::RegisterUIFrameworkComponents();
        engine::ui::TextServices::Install(std::make_unique<engine::ui::SimpleTextService>());
        engine->GetInput().SetScreen(1080, 1920, 160.f);
        if (withRoot) root = engine::Templates::Instantiate("UI/UIRoot");
    }
    // The registries cleared here are process-wide and would carry windows, prefabs and makers
    // into the next test. They are emptied while the engine still exists; the engine goes next,
    // and the text service is removed only after it.
    ~UIFrameworkEnv() {
        game::WindowManager::Clear();
        game::UIItem::DestroyAllPrefabInstance();
        game::SongCardFactory::Instance().Clear();
        // Assigning a value-initialised object drops the makers a test has installed.
        game::CommonComponentMakers::Instance() = {};
        engine.reset();
        engine::ui::TextServices::Install(nullptr);
        std::error_code ec;
        // The error_code overload reports a failure instead of throwing, and an exception leaving
        // a destructor would end the whole test run.
        std::filesystem::remove_all(dataDir, ec);
    }

    void AddTemplate(const std::string& path, const std::string& json) {
        engine->TemplateCache().Add(path, engine::Json::parse(json));
    }
    // At the default step, 60 frames are one second of game time, so tests turn seconds into frame
    // counts.
    void Frames(int n, float step = 1.f / 60.f) { engine->RunFrames(n, step); }

    // The size is a size delta, so it is added to the span between the anchors. With equal anchors
    // it is the plain size; with anchors {0, 0} and {1, 1} a size of {0, 0} fills the parent. A
    // null parent puts the object at the top level.
    static engine::ui::RectTransform* MakeRect(engine::GameObject* parent, const char* name, engine::Vec2 size,
                                               engine::Vec2 anchorMin = {0.5f, 0.5f}, engine::Vec2 anchorMax = {0.5f, 0.5f},
                                               engine::Vec2 pivot = {0.5f, 0.5f}) {
        auto* go = engine::GameObject::Create(name, parent ? parent->GetTransform() : nullptr);
        auto* rect = go->AddComponent<engine::ui::RectTransform>();
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetPivot(pivot);
        rect->SetSizeDelta(size);
        return rect;
    }
};

// A song-card list of `size` at the top level: a viewport filling the view, the content
// hanging from the viewport's top, the list wired to all three. Built inactive: set what
// must be in place when the list wakes, then Activate.
template <class List>
struct SongCardView {
    engine::ui::RectTransform* view = nullptr;
    engine::ui::ScrollRect* scroll = nullptr;
    engine::ui::RectTransform* viewport = nullptr;
    engine::ui::RectTransform* content = nullptr;
    List* list = nullptr;
    void Activate() const { view->GetGameObject()->SetActive(true); }
};

template <class List>
SongCardView<List> MakeSongCardView(const char* name, engine::Vec2 size) {
    SongCardView<List> s;
    s.view = UIFrameworkEnv::MakeRect(nullptr, name, size);
    s.view->GetGameObject()->SetActive(false);
    // The template keyword is needed because the type of s depends on List; without it the < would
    // parse as less-than.
    s.scroll = s.view->GetGameObject()->template AddComponent<engine::ui::ScrollRect>();
    s.viewport = UIFrameworkEnv::MakeRect(s.view->GetGameObject(), "Viewport", {0, 0}, {0, 0}, {1, 1});
    s.content = UIFrameworkEnv::MakeRect(s.viewport->GetGameObject(), "Content", {0, 0}, {0, 1}, {1, 1}, {0.5f, 1});
    s.scroll->content = s.content;
    s.scroll->viewport = s.viewport;
    s.list = s.view->GetGameObject()->template AddComponent<List>();
    s.list->m_content = s.content;
    s.list->m_scrollView = s.scroll;
    s.list->m_viewport = s.viewport;
    return s;
}

// A plain rect template with a name and a size.
inline std::string RectTemplate(const std::string& name, float w, float h, const std::string& children = "[]") {
    // The name and the children are pasted in unescaped, so the name must hold no quotes or
    // backslashes and children must be a complete JSON array. The rect hangs from the top middle
    // of its parent.
    std::ostringstream s;
    s << R"({"name":")" << name << R"(","components":[{"type":"RectTransform","sizeDelta":[)" << w << "," << h
      << R"(],"anchorMin":[0.5,1],"anchorMax":[0.5,1],"pivot":[0.5,1]}],"children":)" << children << "}";
    return s.str();
}

}  // namespace uitest
