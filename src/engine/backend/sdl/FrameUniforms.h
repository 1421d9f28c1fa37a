#pragma once

#include "engine/backend/sdl/ShaderProgram.h"
#include "engine/core/Math.h"

namespace engine::gl {

// Scene-wide values every world program reads, gathered once per frame.
struct FogUniforms {
    int mode = 0;  // 0 off, 1 linear, 2 exp, 3 exp2
    Vec3 params{0.f, 300.f, 0.01f};
    Vec3 color{0.5f};
    void Apply(ShaderProgram& program) const {
        program.Set("u_fogMode", mode);
        program.Set("u_fogParams", params);
        program.Set("u_fogColor", color);
    }
};

struct LightUniforms {
    Vec3 direction{0.f, 1.f, 0.f};  // towards the light
    Vec3 color{0.8f};
    Vec3 ambient{0.2f};
};

// One camera's matrices.
struct ViewUniforms {
    Mat4 view{1.f};
    Mat4 projection{1.f};
    Mat4 viewProjection{1.f};
    Vec3 position{0.f};
};

}  // namespace engine::gl
