#pragma once

#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "foundation/MonoSingleton.h"
#include "foundation/PlatformCall.h"

namespace game {

// Turns a horizontal drag into steps, as fractions of the screen width.
class IPlatformMoveCtrl {
public:
    using DragHandler = std::function<void(float)>;

    IPlatformMoveCtrl(float maxMoveLen, DragHandler dragHandler) : maxMoveLen(maxMoveLen), dragHandler(std::move(dragHandler)) {}
    virtual ~IPlatformMoveCtrl() = default;

    const engine::Vec3& LastPosition() const { return lastPosition; }
    void SetLastPosition(const engine::Vec3& p) { lastPosition = p; }
    void SetDragHandler(DragHandler handler) { dragHandler = std::move(handler); }
    virtual void Move() = 0;

protected:
    // (0, 0, 0) means unset.
    static bool IsUnset(const engine::Vec3& p) { return glm::dot(p, p) < 1e-10f; }

    engine::Vec3 lastPosition{0.f};
    float maxMoveLen = 0.f;
    DragHandler dragHandler;
    float deltaX = 0.f;
};

// Mouse drags; a step longer than the limit is refused and the old position kept.
class EditorMoveCtrl final : public IPlatformMoveCtrl {
public:
    using IPlatformMoveCtrl::IPlatformMoveCtrl;
    void Move() override;
};

// First-touch drags; only a rightward jump of more than a screen width is refused.
class PhoneMoveCtrl final : public IPlatformMoveCtrl {
public:
    using IPlatformMoveCtrl::IPlatformMoveCtrl;
    void Move() override;
    float DeltaX() const { return deltaX; }
};

// The horizontal-drag input service: steps its controller on every physics step.
class InputManager : public MonoSingleton<InputManager> {
public:
    void SetDragHandler(IPlatformMoveCtrl::DragHandler handle);
    void CheckMoveCtrl();
    void SetInputEnable(bool enable) { isInputEnable = enable; }
    bool IsInputEnable() const { return isInputEnable; }
    void ResetLastPosition();
    // Dispatcher handler: the message carries the new enable flag as a bool.
    void ModifyInputState(const engine::Message& message);

    // Which controller kind a platform gets; the desktop build runs as the phone host.
    void SetPlatform(RuntimePlatform platform) { platform_ = platform; }
    IPlatformMoveCtrl* Controller() const { return platformMoveCtrl.get(); }
    float MaxMoveLen() const { return maxMoveLen; }

    void Start() override { CheckMoveCtrl(); }
    void FixedUpdate() override;

private:
    bool isInputEnable = true;
    float maxMoveLen = 0.f;
    IPlatformMoveCtrl::DragHandler dragHandler;
    std::unique_ptr<IPlatformMoveCtrl> platformMoveCtrl;
    RuntimePlatform platform_ = RuntimePlatform::Host;
};

}  // namespace game
