#pragma once

#include "engine/core/Component.h"

namespace game {

// A scene script: does its work when it wakes. OnStart is kept for scripts that want it,
// but starting calls nothing.
class BaseScene : public engine::Component {
public:
    virtual void OnAwake() {}
    virtual void OnStart() {}

    void Awake() override { OnAwake(); }
};

}  // namespace game
