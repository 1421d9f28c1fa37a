#pragma once

#include "../core/TestEngine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderComponents.h"

namespace rendertest {

// A test engine with the render template types registered and a 1000x500 screen.
struct RenderEngine : enginetest::TestEngine {
    RenderEngine() {
        engine::RegisterRenderComponents();
        engine->GetInput().SetScreen(1000, 500, 160.f);
    }
};

}  // namespace rendertest
