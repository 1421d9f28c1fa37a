#pragma once

#include <string_view>

namespace game {

// Placement types a screen passes as the type of an advertisement request.
struct AdsType {
    static constexpr std::string_view NONE = "NONE";
    static constexpr std::string_view revive = "revive";
    static constexpr std::string_view songs = "songs";
    static constexpr std::string_view cloth = "cloth";
    static constexpr std::string_view reward = "reward";
    static constexpr std::string_view result = "result";
    static constexpr std::string_view moreTimes = "moreTimes";
    static constexpr std::string_view getDiamond = "getDiamond";
    static constexpr std::string_view MoneyAdd = "MoneyAdd";
};

// Pages advertisements are asked from; callers pass PageTypeName for page and situation.
enum class PageType { revive = 0, result, shop, songs, reward, getDiamond, prepare, getcar };

constexpr std::string_view PageTypeName(PageType page) {
    constexpr std::string_view kNames[] = {"revive", "result", "shop", "songs", "reward", "getDiamond", "prepare", "getcar"};
    return kNames[static_cast<int>(page)];
}

enum class AdPlayState { NONE = 0, Load = 1, PLAY = 2, GIVEN = 3, FAIL = 4, CLOSE = 5 };

// Which interstitial unit was shown last; the adapter's reload rule reads it.
enum class LastInterAdShowed { None = 0, SettlementWnd = 1, OtherWnd = 2 };

enum class BANNER_STATUS { LOADING = 0, LOADED = 1, SHOWED = 2, HIDE = 3, FAILED = 4 };

}  // namespace game
