/*
 * Stores one callback per kind of delay and runs it from the component's Update, LateUpdate or a
 * routine. DoOnNextFrame arms a frame counter that Update advances, then disarms once the call is
 * made. The timed calls wait in a routine and then read their stored callback.
 */
#include "foundation/ControlHelper.h"

namespace game {

ControlHelper* ControlHelper::Attach(engine::GameObject* target) {
    if (!target) return nullptr;
    if (ControlHelper* existing = target->GetComponent<ControlHelper>()) return existing;
    return target->AddComponent<ControlHelper>();
}

// With frames = 1 the next Update only raises mCurFrame to 1, and the Update after it makes the
// call. A new request replaces a pending one.
ControlHelper* ControlHelper::DoOnNextFrame(std::function<void()> nextAction, int frames) {
    mCurFrame = 0;
    mRecordFrame = frames;
    nextFrameCall = std::move(nextAction);
    return this;
}

void ControlHelper::Update() {
    if (OnUpdate) {
        UpdateControl call = OnUpdate;  // the callback may replace itself
        call();
    }
    if (mRecordFrame < 1) return;
    if (mCurFrame == mRecordFrame) {
        auto next = std::move(nextFrameCall);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly.
        nextFrameCall = nullptr;
        if (next) next();
        mCurFrame = 0;
        mRecordFrame = -1;
        // The counter is already disarmed here, so this callback may itself call DoOnNextFrame.
        auto complete = std::move(onNextCallComplete);
        onNextCallComplete = nullptr;
        if (complete) complete();
    } else {
        ++mCurFrame;
    }
}

void ControlHelper::LateUpdate() {
    if (OnLateUpdate) {
        UpdateControl call = OnLateUpdate;
        call();
    }
}

engine::Routine ControlHelper::WaitThenCall(float seconds) {
    co_await engine::Seconds(seconds);
    if (postCall) postCall();
}

void ControlHelper::DoCoroutine(std::function<void()> postAction, float waitSeconds) {
    postCall = std::move(postAction);
    mWaitSeconds = waitSeconds;
    StartRoutine(WaitThenCall(waitSeconds));
}

void ControlHelper::DoCoroutine(const CustomCorutineAction& action) {
    if (action) StartRoutine(action());
}

engine::Routine ControlHelper::InvokeAfter(float seconds) {
    co_await engine::Seconds(seconds);
    if (mOnInvoke) mOnInvoke();
}

void ControlHelper::DoInvoke(std::function<void()> func, float delay) {
    mOnInvoke = std::move(func);
    StartRoutine(InvokeAfter(delay));
}

}  // namespace game
