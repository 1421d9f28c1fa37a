#pragma once

namespace engine {

// A subsystem the frame loop steps (physics, tweens, UI events, renderer ...).
// Systems are called in ascending Order() within each phase.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int Order() const { return 0; }

    virtual void EarlyUpdate() {}          // before FixedUpdate: input, event routing
    virtual void FixedStep(float /*dt*/) {}  // after components' FixedUpdate: physics
    virtual void Update() {}               // after components' Update and routines
    virtual void LateUpdate() {}           // after components' LateUpdate: cameras, layout
    virtual void Render() {}               // draw the frame
    virtual void EndFrame() {}             // after end-of-frame routines and destroys
    virtual void OnApplicationPause(bool /*paused*/) {}
};

}  // namespace engine
