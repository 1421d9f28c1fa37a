/*
 * Implements the routine side of waiting: ownership of coroutine frames, stopping, and the
 * awaiters that record what a routine waits for. An await fills the WaitRequest in the routine's
 * RoutineState and suspends. A started frame belongs to its RoutineState, while handles and waits
 * on another routine hold only weak references to that state. Awaits here need a routine that
 * already has its state set in the promise.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void AsyncOperation::Complete() {
    if (isDone) return;
    progress = 1.f;
    isDone = true;
    if (completed) {
        // isDone is already set, so a nested Complete() returns at once. Running the callback from
        // a local lets it assign completed without destroying the function being run.
        auto callback = std::move(completed);
        completed = nullptr;
        callback(*this);
    }
}

void Routine::promise_type::unhandled_exception() {
    std::string owner = state && state->owner && state->owner->GetGameObject() ? state->owner->GetGameObject()->Name() : "engine";
    try {
        // Rethrows the current exception to learn its type. Returning normally afterwards sends
        // the coroutine to its final suspend, so a failed routine ends like a finished one.
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine on '" + owner + "' failed: " + e.what());
    } catch (...) {
        Log::Error("routine on '" + owner + "' failed with an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    // On self-move the frame would be destroyed and its dead handle kept.
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this), {}}; }

bool Routine::ChildAwaiter::await_suspend(Routine::Handle waiter) {
    RoutineState* parent = waiter.promise().state;
    Component* owner = parent ? parent->owner : nullptr;
    if (owner) started = owner->StartRoutine(std::move(child));
    else started = Engine::Instance().StartRoutine(std::move(child));
    if (!started.IsRunning()) return false;  // finished at once: go on without waiting
    // A fresh request drops the predicate or operation left by an earlier wait.
    parent->wait = WaitRequest{};
    parent->wait.kind = WaitKind::Routine;
    parent->wait.issuedFrame = Engine::Instance().TimeData().frameCount;
    parent->wait.routine = started.State();
    return true;
}

RoutineState::~RoutineState() { DestroyFrame(); }

void RoutineState::DestroyFrame() {
    if (handle) {
        handle.destroy();
        // Cleared so that the destructor does nothing after Stop() has already destroyed the
        // frame.
        handle = nullptr;
    }
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->done && !s->stopRequested;
}

void RoutineHandle::Stop() {
    auto s = state_.lock();
    if (!s || s->done) return;
    s->stopRequested = true;
    // A routine that stops itself is still executing, and destroying a frame that isn't suspended
    // is undefined behaviour, so then only the request is recorded. Otherwise done is set before
    // the frame goes, so a Stop() from a destructor in it returns early.
    if (!s->running) {
        s->done = true;
        s->DestroyFrame();
    }
}

void RoutineHandle::await_suspend(Routine::Handle waiter) const {
    RoutineState* st = waiter.promise().state;
    st->wait = WaitRequest{};
    st->wait.kind = WaitKind::Routine;
    st->wait.issuedFrame = Engine::Instance().TimeData().frameCount;
    st->wait.routine = state_;
}

void WaitAwaiter::await_suspend(Routine::Handle handle) {
    RoutineState* st = handle.promise().state;
    const TimeState& t = Engine::Instance().TimeData();
    request.issuedFrame = t.frameCount;
    // The duration becomes a deadline when the wait is awaited, not when it is made: Seconds(2)
    // awaited at time 10 gives 12.
    if (request.kind == WaitKind::GameSeconds) request.until += t.time;
    if (request.kind == WaitKind::RealSeconds) request.until += t.realtimeSinceStartup;
    st->wait = std::move(request);
}

namespace {
WaitRequest MakeWait(WaitKind kind) {
    WaitRequest r;
    r.kind = kind;
    return r;
}
}  // namespace

WaitAwaiter NextFrame() { return {MakeWait(WaitKind::NextFrame)}; }
WaitAwaiter EndOfFrame() { return {MakeWait(WaitKind::EndOfFrame)}; }

WaitAwaiter Seconds(float s) {
    WaitRequest r; r.kind = WaitKind::GameSeconds;
    // Holds a duration until await_suspend adds the clock.
    r.until = s;
    return {std::move(r)};
}

WaitAwaiter RealSeconds(float s) {
    WaitRequest r; r.kind = WaitKind::RealSeconds;
    r.until = s;
    return {std::move(r)};
}

WaitAwaiter Until(std::function<bool()> predicate) {
    WaitRequest r; r.kind = WaitKind::Until;
    r.predicate = std::move(predicate);
    return {std::move(r)};
}

WaitAwaiter While(std::function<bool()> predicate) {
    // Negating the predicate lets WaitKind::Until serve both forms.
    return Until([p = std::move(predicate)] { return !p(); });
}

WaitAwaiter WaitFor(AsyncOperationPtr operation) {
    WaitRequest r; r.kind = WaitKind::Async;
    // The request shares ownership, so the operation lives as long as the wait.
    r.operation = std::move(operation);
    return {std::move(r)};
}

}  // namespace engine
