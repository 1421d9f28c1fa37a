#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// Text of a built-in resource addressed by its path without extension
// ("Tables/SongData", "LocalData/Tables.json").
class BuiltinResources {
public:
    static std::optional<std::string> LoadText(std::string_view path);
};

}  // namespace game
