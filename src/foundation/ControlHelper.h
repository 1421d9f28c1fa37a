#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace game {

// Gives a window's object a per-frame and late per-frame callback, "after n frames",
// "after n seconds" and a host for routines.
class ControlHelper : public engine::Component {
public:
    using UpdateControl = std::function<void()>;
    using CustomCorutineAction = std::function<engine::Routine()>;

    // The object's helper, added when it has none; none for no object.
    static ControlHelper* Attach(engine::GameObject* target);

    // Calls nextAction on the frames-th step after the next one; below 1 never.
    ControlHelper* DoOnNextFrame(std::function<void()> nextAction, int frames);
    void OnComplete(std::function<void()> action) { onNextCallComplete = std::move(action); }
    void DoCoroutine(std::function<void()> postAction, float waitSeconds);
    void DoCoroutine(const CustomCorutineAction& action);
    void DoCoroutine(engine::Routine routine) { StartRoutine(std::move(routine)); }
    void DoInvoke(std::function<void()> func, float delay);

    UpdateControl OnUpdate;
    UpdateControl OnLateUpdate;

    void Update() override;
    void LateUpdate() override;

private:
    engine::Routine WaitThenCall(float seconds);
    engine::Routine InvokeAfter(float seconds);

    std::function<void()> mOnInvoke;
    std::function<void()> postCall;
    std::function<void()> nextFrameCall;
    std::function<void()> onNextCallComplete;
    int mCurFrame = 0;
    int mRecordFrame = -1;
    float mWaitSeconds = 0;
};

}  // namespace game
