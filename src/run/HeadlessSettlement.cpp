/*
 * Books a won run straight into the balance, the star total and the song records, without any
 * window.
 */
#include "run/HeadlessSettlement.h"

#include <algorithm>

#include "data/SongDataManager.h"
#include "foundation/GameLog.h"
#include "services/AnalyticHelper.h"

namespace game {

void HeadlessSettlement::Settle(const SongData& played, int diamonds, int stars) {
    // A negative amount counts as 0, so settling cannot lower the balance.
    SongGlobalFunc::AddDiamond(std::max(diamonds, 0));
    int runStars = std::clamp(stars, 0, kWinStars);
    if (played.StarNum() < runStars) {
        // The total receives only the gain: going from 1 star to 3 adds 2, and a repeat adds
        // nothing. It must be worked out before SetStarNum changes the old count.
        SongGlobalFunc::AddStar(runStars - played.StarNum());
        played.SetStarNum(runStars);
    }
    if (SongData* next = SongDataManager::Instance().GetNextMusic(played)) {
        next->SetIsUnLock(true);
        ReportParams params;
        params["song_id"] = next->SongId;
        params["song_name"] = next->Name;
        params["unlock_type"] = std::string("stars");
        AnalyticHelper::FireEvent(std::string(EventName(Event_DataType::unlock_song)), params, {FireEventType::ShuShu});
    } else {
        GameLog::Warn("HeadlessSettlement: song " + std::to_string(played.SongId) + " has no next song to unlock");
    }
    played.SetIsFullCombo(true);
}

}  // namespace game
