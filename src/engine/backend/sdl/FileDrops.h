#pragma once

#include <filesystem>
#include <functional>

namespace engine::sdl {

// Files dropped on the window go to one handler the platform layer installs (the user-song
// import). Without a handler a drop is logged and ignored.
class FileDrops {
public:
    using Handler = std::function<void(const std::filesystem::path&)>;
    static void SetHandler(Handler handler);
    static bool HasHandler();
    static void Report(const std::filesystem::path& file);
};

}  // namespace engine::sdl
