/*
 * Turns short texts into lines that fade in, get pushed up by newer ones and fade out. ShowMessage
 * filters repeats and hands the rest to the queue; FrameStep, run by the attached helper's update,
 * takes at most one text per frame from it, pushes the lines on screen and spawns the new one.
 * mLines and mTweens are both ordered newest first and pair up by index, but a line being pushed
 * out loses its sequence at once and stays at the tail of mLines until its last fade ends.
 */
#include "screens/HintBoxWnd.h"

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/ControlHelper.h"
#include "screens/ScreenBinding.h"
#include "ui/UIGlobalFunc.h"

namespace game {

bool ToastQueue::Enqueue(const std::string& msg, bool linesOnScreen) {
    if (mMessageQueue.size() >= EnqueueLimit) return false;
    // The timer stands still while nothing waits, so up to 0.3 s can be left from the last line;
    // clearing it keeps a text on an empty screen from waiting for that.
    if (!linesOnScreen) mTimer = 0.f;
    mMessageQueue.push_back(msg);
    return true;
}

bool ToastQueue::Contains(const std::string& msg) const {
    return std::find(mMessageQueue.begin(), mMessageQueue.end(), msg) != mMessageQueue.end();
}

// Trimming comes before the timer check, so it also happens on frames that spawn nothing. With A,
// B and C queued in one frame and the timer at 0, A is dropped, B is returned and C stays for a
// later step.
std::optional<std::string> ToastQueue::Step(float dt) {
    if (mMessageQueue.empty()) return std::nullopt;
    while (mMessageQueue.size() > MaxMessages) mMessageQueue.pop_front();
    if (mTimer > 0.f) {
        mTimer -= dt;
        return std::nullopt;
    }
    mTimer = delay;
    std::string msg = std::move(mMessageQueue.front());
    mMessageQueue.pop_front();
    return msg;
}

void HintBoxWnd::Show(const std::string& msg) {
    OpenWnd<HintBoxWnd>([msg] {
        auto wnd = GetOrCreate();
        wnd->ShowMessage(msg);
        // Straight under the layer canvas, out of its safe area.
        if (auto* canvas = wnd->OwnCanvas(); canvas && wnd->WndObject())
            wnd->WndObject()->GetTransform()->SetParent(canvas->GetGameObject()->GetTransform(), false);
    });
}

bool HintBoxWnd::OnOpen() {
    engine::GameObject* root = WndObject();
    mMessagePrefab = screens::Find(root, "message");
    screens::SetActive(mMessagePrefab.Get(), false);
    if (auto* helper = ControlHelper::Attach(root)) helper->OnUpdate = [this] { FrameStep(); };
    if (auto* own = OwnCanvas())
        if (auto* canvas = root->GetComponent<engine::ui::Canvas>()) canvas->sortingLayerName = own->sortingLayerName;
    return true;
}

// A text already on screen or waiting is not shown again: two callers reporting the same
// failure (the advertisement layer and a window) would otherwise stack two equal lines.
void HintBoxWnd::ShowMessage(const std::string& msg) {
    if (mQueue.Contains(msg) || Showing(msg)) return;
    // A sequence still in mTweens counts as a line on screen. The result is not used, so a text
    // arriving while three wait is simply dropped.
    mQueue.Enqueue(msg, !mTweens.empty());
}

bool HintBoxWnd::Showing(const std::string& msg) const {
    for (const auto& line : mLines) {
        engine::GameObject* content = line ? screens::FindOptional(line->GetGameObject(), "Content") : nullptr;
        auto* text = content ? content->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
        if (text && text->GetText() == msg) return true;
    }
    return false;
}

void HintBoxWnd::FrameStep() {
    std::optional<std::string> msg = mQueue.Step(engine::Time::DeltaTime());
    if (!msg) return;
    for (size_t i = 0; i < mLines.size(); ++i) {
        auto* line = mLines[i].Get();
        if (!line) continue;
        if (i < 2) {
            engine::Tweens::AnchoredMove(line, {0.f, kRise}, 0.15f).SetRelative().SetEase(engine::Ease::OutQuad);
        } else if (i < mTweens.size()) {
            // Its own sequence would keep driving the alpha and remove the line later, so it is
            // stopped before the 0.3 s fade takes over. Lines past the end of mTweens are already
            // on this way out and are left alone.
            mTweens[i].Kill(false);
            mTweens.erase(mTweens.begin() + static_cast<long>(i));
            engine::Tweens::AnchoredMove(line, {0.f, kRise}, 0.15f).SetRelative().SetEase(engine::Ease::OutQuad);
            if (auto* group = line->GetGameObject()->GetComponent<engine::ui::CanvasGroup>()) {
                engine::Ref<engine::ui::RectTransform> ref(line);
                engine::Tweens::Fade(group, 0.f, 0.3f).OnComplete([this, ref] { RemoveLine(ref.Get()); });
            } else {
                RemoveLine(line);
            }
        }
    }
    SpawnMessageLine(*msg);
}

void HintBoxWnd::RemoveLine(engine::ui::RectTransform* line) {
    if (!line) return;
    std::erase_if(mLines, [line](const auto& r) { return r.Get() == line || !r; });
    engine::GameObject::Destroy(line->GetGameObject());
}

void HintBoxWnd::SpawnMessageLine(const std::string& msg) {
    engine::GameObject* prefab = mMessagePrefab.Get();
    if (!prefab) return;
    engine::GameObject* clone = engine::Templates::Instantiate(*prefab, WndObject()->GetTransform());
    if (!clone) return;
    clone->SetActive(true);
    auto* rect = clone->GetComponent<engine::ui::RectTransform>();
    clone->GetTransform()->SetLocalPosition({0.f, kSpawnY, 0.f});
    clone->GetTransform()->SetLocalScale(engine::Vec3(1.f));
    screens::SetText(screens::Find(clone, "Content"), msg);
    auto* group = clone->GetComponent<engine::ui::CanvasGroup>();
    if (group) group->alpha = 0.f;
    engine::Sequence seq = engine::Tweens::CreateSequence();
    if (group) seq.Append(engine::Tweens::Fade(group, 1.f, 0.15f));
    // The rise runs on its own: a sequence re-applies its finished steps every frame, which
    // would pin the line at its first height and undo the pushes of newer lines.
    if (rect) engine::Tweens::AnchoredMove(rect, {0.f, kRise}, 0.15f).SetRelative().SetEase(engine::Ease::OutQuad);
    seq.AppendInterval(1.5f);
    if (group) seq.Append(engine::Tweens::Fade(group, 0.f, 0.15f));
    engine::Ref<engine::ui::RectTransform> ref(rect);
    // Newer lines shift the indexes, so the line is looked up again when its 1.8 s are over (0.15
    // in, 1.5 held, 0.15 out). Its sequence has to leave mTweens together with it, or the two
    // lists would no longer match.
    seq.AppendCallback([this, ref] {
        auto* line = ref.Get();
        const size_t i = static_cast<size_t>(
            std::find_if(mLines.begin(), mLines.end(), [line](const auto& r) { return r.Get() == line; }) - mLines.begin());
        if (i < mTweens.size()) mTweens.erase(mTweens.begin() + static_cast<long>(i));
        RemoveLine(line);
    });
    mLines.insert(mLines.begin(), ref);
    mTweens.insert(mTweens.begin(), seq);
}

}  // namespace game
