/*
 * Runs a three-reel slot display from one shared strip of symbols. Build gives each reel a copy of
 * the strip, collects the lamps and lever, and leaves the machine hidden. A show then stores the
 * reward and callback and starts a coroutine that pulls the lever, spins the reels and waits on a
 * flag. The third reel's end callback raises that flag, and pays unless the reward is -1. Build
 * must come first, because a show works on the references it gathered.
 */
#include "screens/SlotMachine.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <numbers>

#include "engine/animation/Animator.h"
#include "engine/animation/PoseLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "foundation/GameLog.h"
#include "screens/IngameRules.h"
#include "screens/ScreenBinding.h"
#include "ui/InfinityList.h"
#include "ui/UIRoot.h"

namespace game {

namespace {
DynamicInfinityListRenderer* ReelIn(engine::GameObject* root, const std::string& name) {
    engine::GameObject* holder = screens::Find(root, name);
    if (!holder) return nullptr;
    auto* reel = holder->GetComponentInChildren<DynamicInfinityListRenderer>(true);
    if (!reel) GameLog::Error("SlotMachine: \"" + name + "\" holds no grid list");
    return reel;
}
// Seen from the front, a pulled lever swings down through its pivot and back: its height
// goes from 1 through -0.6 back to 1.
void LeverHeight(engine::Animator& animator, float height) {
    engine::Transform* lever = animator.GetGameObject()->GetTransform();
    engine::Vec3 scale = lever->LocalScale();
    scale.y = height;
    lever->SetLocalScale(scale);
}
}  // namespace

void RegisterSlotLeverPoses() {
    auto& poses = engine::PoseLibrary::Instance();
    poses.Register("slot_lever_rest", [](engine::Animator& a, float, float) { LeverHeight(a, 1.f); });
    poses.Register("slot_lever_pull", [](engine::Animator& a, float t, float) {
        // At t = 0.25 the sine is about 0.71 and the height about -0.13. Without the clamp, t =
        // 1.5 would give a sine of -1 and stretch the lever to 2.6.
        LeverHeight(a, 1.f - 1.6f * std::sin(std::numbers::pi_v<float> * std::clamp(t, 0.f, 1.f)));
    });
}

void SlotMachine::Build(engine::GameObject* wndRoot) {
    const auto strip = SlotReels::Strip(engine::Engine::Instance().GetRandom());
    m_GamblingMachineLst.assign(strip.begin(), strip.end());
    const char* names[] = {"GamblingMachineNumber1", "GamblingMachineNumber2", "GamblingMachineNumber3"};
    for (size_t i = 0; i < 3; ++i) {
        m_Reels[i] = ReelIn(wndRoot, names[i]);
        if (auto* reel = m_Reels[i].Get()) {
            reel->InitRendererList({}, {});
            reel->m_Render = &SlotMachine::RenderCell;
            std::vector<ListData> data(m_GamblingMachineLst.begin(), m_GamblingMachineLst.end());
            reel->SetDataProvider(std::move(data));
            reel->RefreshDataProvider();
        }
    }
    m_GamblingMachineObj = screens::Find(wndRoot, "GamblingMachine");
    screens::SetActive(m_GamblingMachineObj.Get(), false);
    // Cleared first so that a second Build does not list the lamps twice.
    m_EffectLst.clear();
    if (engine::GameObject* lamps = screens::Find(wndRoot, "WinEffect")) {
        auto* tr = lamps->GetTransform();
        for (size_t i = 0; i < tr->ChildCount(); ++i) m_EffectLst.emplace_back(tr->GetChild(i)->GetGameObject());
    }
    m_Rocker = screens::Find(wndRoot, "Rocker");
}

void SlotMachine::RenderCell(const std::any& data, engine::GameObject* cell) {
    // any_cast matches the exact type, so strip entries must stay int; another type gives null and
    // leaves the cell as it was.
    const int* symbol = std::any_cast<int>(&data);
    if (!cell || !symbol) return;
    auto* tr = cell->GetTransform();
    // Symbols count from 1 and children from 0: symbol 3 shows child 2 and hides the rest. A
    // symbol with no matching child hides them all.
    for (size_t i = 0; i < tr->ChildCount(); ++i)
        screens::SetActive(tr->GetChild(i)->GetGameObject(), static_cast<int>(i) + 1 == *symbol);
}

void SlotMachine::StopWinEffect() {
    // The routine stops before the lamps go dark, since a running one could light them again.
    m_Routine.Stop();
    for (auto& lamp : m_EffectLst) screens::SetActive(lamp.Get(), false);
}

void SlotMachine::ShowGamblingMachine(int RewardID, GamblingMachineEndCallback GMEC) {
    StopWinEffect();
    m_GMEC = std::move(GMEC);
    m_RewardID = RewardID;
    // Must be reset before the routine starts, or its wait would end on the previous round's flag.
    m_IsScrollEnd = false;
    // The routine outlives nothing but the display: the display stops it when it closes.
    if (UIRoot* root = UIRoot::Find())
        m_Routine = root->StartRoutine(SlotRoutine());
    else
        GameLog::Error("SlotMachine: no UI root to spin on");
}

void SlotMachine::ItemEndCallback() {
    m_IsScrollEnd = true;
    // The member is emptied before the call, so a second end pays nothing and a callback that
    // starts a new round does not have its fresh callback wiped afterwards.
    if (auto pay = std::move(m_GMEC)) {
        m_GMEC = nullptr;
        pay();
    }
}

engine::Routine SlotMachine::SlotRoutine() {
    screens::SetActive(m_GamblingMachineObj.Get(), true);
    co_await engine::Seconds(0.15f);
    if (auto* rocker = m_Rocker.Get())
        if (auto* anim = rocker->GetComponent<engine::Animator>()) anim->SetTrigger("Play");
    co_await engine::Seconds(0.15f);
    screens::PlaySound("slot_mashine");
    engine::Random& random = engine::Engine::Instance().GetRandom();
    for (auto& reel : m_Reels)
        if (auto* r = reel.Get()) r->LocateRenderItemAtIndex3(SlotReels::kClosingBlock + random.Range(0, 7), 0.f, 35.f, {}, {});
    if (const auto stops = SlotReels::Stops(m_RewardID, random)) {
        m_Targets = *stops;
        // The third reel takes longest, so its end callback marks the end of the whole spin.
        const float durations[] = {2.1f, 2.4f, 2.9f};
        for (size_t i = 0; i < 3; ++i) {
            DynamicInfinityListRenderer::MoveCallBack end;
            if (i == 2) end = m_RewardID == -1 ? DynamicInfinityListRenderer::MoveCallBack([this] { ItemEndCallback2(); })
                                               : DynamicInfinityListRenderer::MoveCallBack([this] { ItemEndCallback(); });
            // If the third reel is missing, its callback runs at once; otherwise the wait below
            // would never finish.
            if (auto* r = m_Reels[i].Get())
                r->LocateRenderItemAtIndex3((*stops)[i], durations[i], 35.f, end, {});
            else if (end)
                end();
        }
    }
    while (!m_IsScrollEnd) co_await engine::NextFrame();
    if (m_RewardID != -1) {
        const int n = static_cast<int>(m_EffectLst.size());
        if (n > 0) {
            // The lamps light in a ring from a random start: with n = 5 and start = 3 the order is
            // 3, 4, 0, 1, 2. No pause follows the last one, so this takes 4 * 0.3 = 1.2 s.
            const int start = random.Range(0, n);
            for (int i = 0; i < n; ++i) {
                screens::SetActive(m_EffectLst[static_cast<size_t>((i + start) % n)].Get(), true);
                if (i + 1 < n) co_await engine::Seconds(0.3f);
            }
        }
        co_await engine::Seconds(0.8f);
        for (auto& lamp : m_EffectLst) screens::SetActive(lamp.Get(), false);
    } else {
        co_await engine::Seconds(1.5f);
    }
    screens::SetActive(m_GamblingMachineObj.Get(), false);
}

}  // namespace game
