#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "ui/Window.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
}

namespace game {

// Which texts wait and when the next may rise: at most three are accepted, each frame keeps
// the two newest, and lines start at least 0.3 s apart.
class ToastQueue {
public:
    static constexpr float delay = 0.3f;
    static constexpr size_t MaxMessages = 2;
    static constexpr size_t EnqueueLimit = 3;

    // False when the text is dropped. With no line on screen the next step spawns at once.
    bool Enqueue(const std::string& msg, bool linesOnScreen);
    bool Contains(const std::string& msg) const;
    // The text to spawn this frame, if any.
    std::optional<std::string> Step(float dt);
    size_t Waiting() const { return mMessageQueue.size(); }
    float Timer() const { return mTimer; }

private:
    std::deque<std::string> mMessageQueue;
    float mTimer = 0.f;
};

// Toasts: short lines rising in the lower half over every window, never the active window.
class HintBoxWnd : public Window<HintBoxWnd> {
public:
    static constexpr WindowPrefabAttribute Prefab{"HintBoxWnd"};
    static constexpr float kSpawnY = -530.f;
    static constexpr float kRise = 50.f;

    using WindowBase::Show;
    static void Show(const std::string& msg);

    ECanvasLayer CanvasLayer() const override { return ECanvasLayer::Guide; }
    bool CanBeActiveWindow() const override { return false; }
    bool OnOpen() override;

    void ShowMessage(const std::string& msg);
    void SpawnMessageLine(const std::string& msg);
    // Lines on screen, newest first (tests).
    const std::vector<engine::Ref<engine::ui::RectTransform>>& Lines() const { return mLines; }
    const ToastQueue& Queue() const { return mQueue; }

private:
    void FrameStep();
    bool Showing(const std::string& msg) const;
    void RemoveLine(engine::ui::RectTransform* line);

    engine::Ref<engine::GameObject> mMessagePrefab;
    ToastQueue mQueue;
    std::vector<engine::Ref<engine::ui::RectTransform>> mLines;
    std::vector<engine::Sequence> mTweens;
};

}  // namespace game
