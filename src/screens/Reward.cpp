/*
 * Turns a player level into a bar fill and five consecutive level numbers, and shows each number
 * through a plain or an outlined text, depending on whether the level has reached it.
 */
#include "screens/Reward.h"

#include <string>

#include "data/MyDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameLog.h"

namespace game {

// Level 7 gives step 2, so fill 0.4 and base 5 (numbers 6 to 10). A multiple of five stays on the
// bar it has just filled: level 10 gives fill 1 and base 5.
Reward::Progress Reward::ProgressOf(int level) {
    if (level <= 0) return {0.f, 0};
    const int step = level % kLevelsPerBar;
    if (step != 0) return {static_cast<float>(step) * 0.2f, level - step};
    return {1.f, level - kLevelsPerBar};
}

void Reward::Start() { ShowLevel(MyDataManager::PlayerLevel()); }

void Reward::ShowLevel(int level) {
    if (level < 0) {
        GameLog::Warn("Reward: stored level " + std::to_string(level) + " is below 0; shown as 0");
        level = 0;
    }
    const Progress progress = ProgressOf(level);
    if (engine::ui::Image* bar = RewardPercentImg.Get()) bar->SetFillAmount(progress.fill);
    for (size_t j = 0; j < Texts.size(); ++j) {
        const int b = progress.base + static_cast<int>(j) + 1;
        const bool reached = level >= b;
        engine::ui::Text* plain = Texts[j].Get();
        // OutlineTexts may be shorter than Texts; a number without an outline has its plain text
        // hidden all the same once reached.
        engine::ui::Text* outline = j < OutlineTexts.size() ? OutlineTexts[j].Get() : nullptr;
        if (plain) {
            plain->GetGameObject()->SetActive(!reached);
            plain->SetText(std::to_string(b));
        }
        if (outline) {
            outline->GetGameObject()->SetActive(reached);
            outline->SetText(std::to_string(b));
        }
    }
}

}  // namespace game
