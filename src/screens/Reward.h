#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// The player's way towards the next five level rewards: a filled bar and five level
// numbers, those reached drawn with their outline texts.
class Reward : public engine::Component {
public:
    static constexpr int kLevelsPerBar = 5;

    std::vector<engine::Ref<engine::ui::Text>> Texts;
    std::vector<engine::Ref<engine::ui::Text>> OutlineTexts;
    engine::Ref<engine::ui::Image> RewardPercentImg;
    std::vector<engine::Ref<engine::ui::Image>> RewardIconImgs;

    void Start() override;
    // Fills the bar and the numbers for a player level.
    void ShowLevel(int level);
    void SetRewardLevelImg(int level, int index) {
        (void)level;
        (void)index;
    }

    // The bar's fill and the level before the first number, for a player level.
    struct Progress {
        float fill = 0.f;
        int base = 0;
    };
    static Progress ProgressOf(int level);
};

}  // namespace game
