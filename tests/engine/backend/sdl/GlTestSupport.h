#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/sdl/WindowHost.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderComponents.h"

namespace sdltest {

// A file in the temp folder named for this process, so parallel runs never share one.
inline std::filesystem::path TempFile(const std::string& stem) {
    return std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(getpid()) + ".png");
}

// An engine with a manual clock drawing into a 540x960 window. Tests call Open() and
// skip when there is no display.
struct GlWorld {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::sdl::WindowHost> host;

    // False when no window can be had (no DISPLAY, no GL 3.3).
    bool Open(int width = 540, int height = 960) {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) return false;
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{}, std::make_unique<engine::ManualClock>());
        engine::RegisterRenderComponents();
        engine::sdl::HostOptions options;
        options.window.width = width;
        options.window.height = height;
        options.audio = false;
        host = engine::sdl::WindowHost::Open(*engine, options);
        if (!host) return false;
        host->Rendering().SetErrorChecks(true);
        return true;
    }
    ~GlWorld() {
        host.reset();
        engine.reset();
    }
    // Runs frames and returns the last one's pixels; every frame must be free of GL errors.
    engine::image::Rgba Frames(int count) {
        engine::image::Rgba frame;
        for (int i = 0; i < count; ++i) {
            host->PumpEvents();
            engine->Step(1.f / 60.f);
            if (i == count - 1) frame = host->ReadFrame();
            host->Present();
        }
        EXPECT_EQ(host->Rendering().GlErrors(), 0);
        return frame;
    }
};

inline engine::Color PixelAt(const engine::image::Rgba& image, int x, int y) {
    const uint8_t* p = image.pixels.data() + (static_cast<size_t>(y) * image.width + x) * 4;
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

// Colours compared per channel (alpha left out: the window's alpha is not the picture's).
inline void ExpectNear(const engine::Color& actual, const engine::Color& expected, float tolerance = 2.f / 255.f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

#define OPEN_GL_WORLD_OR_SKIP(world) \
    if (!(world).Open()) GTEST_SKIP() << "no display with OpenGL 3.3"

}  // namespace sdltest
