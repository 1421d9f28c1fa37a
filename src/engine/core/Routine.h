#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Component;

// Progress of work spread over frames (scene loads, downloads).
class AsyncOperation {
public:
    float progress = 0.f;
    bool isDone = false;
    // Scene loads stop at progress 0.9 until this is true.
    bool allowSceneActivation = true;
    // Called once when the operation completes.
    std::function<void(AsyncOperation&)> completed;

    void Complete();
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

struct RoutineState;

enum class WaitKind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until, Async, Routine };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    int64_t issuedFrame = 0;
    double until = 0.0;
    std::function<bool()> predicate;
    AsyncOperationPtr operation;
    std::weak_ptr<RoutineState> routine;
};

// The return type of every routine: `Routine Foo() { co_await engine::Seconds(1); }`.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() { return std::exchange(handle_, nullptr); }
    bool Valid() const { return static_cast<bool>(handle_); }

    // `co_await Child();` runs the child under the same owner and waits for its end.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle handle_{};
};

// Live state of a started routine, shared by the scheduler and the handles.
struct RoutineState {
    Routine::Handle handle{};
    Component* owner = nullptr;  // null for engine-owned routines
    WaitRequest wait;
    bool done = false;
    bool running = false;
    bool stopRequested = false;

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState();
    void DestroyFrame();
};

// A handle to a started routine: stop it, ask whether it is still running, or await it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

    bool IsRunning() const;
    bool IsValid() const { return !state_.expired(); }
    void Stop();
    const std::weak_ptr<RoutineState>& State() const { return state_; }

    bool await_ready() const { return !IsRunning(); }
    void await_suspend(Routine::Handle waiter) const;
    void await_resume() const {}

private:
    std::weak_ptr<RoutineState> state_;
};

// ---- waits ----

struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

WaitAwaiter NextFrame();
WaitAwaiter EndOfFrame();
WaitAwaiter Seconds(float gameSeconds);
WaitAwaiter RealSeconds(float realSeconds);
WaitAwaiter Until(std::function<bool()> predicate);
WaitAwaiter While(std::function<bool()> predicate);
WaitAwaiter WaitFor(AsyncOperationPtr operation);

struct Routine::ChildAwaiter {
    Routine child;
    RoutineHandle started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle waiter);
    void await_resume() const noexcept {}
};

}  // namespace engine
