/*
 * Draws a channel for the installation by weighted chance, stores its name and draws again when
 * the table's fingerprint has changed. GetChannel is the entry: without a stored name it
 * distributes at once, otherwise CheckChangeChannel decides whether the name stays. After a change
 * the stored version text selects the draw, DistributeChannelAgain for the same version and
 * DistributeChannel for a different one. The check compares once per run and stores the new
 * fingerprint as it does so.
 */
#include "data/ChannelData.h"

#include "data/DataHooks.h"
#include "data/Prefs.h"
#include "engine/core/Engine.h"
#include "engine/core/Number.h"
#include "engine/core/Random.h"
#include "foundation/EngineLog.h"
#include "foundation/TextFormat.h"

namespace game {

const TableFields<ChannelData>& ChannelData::Fields() {
    static const TableFields<ChannelData> fields = TableFields<ChannelData>()
        .Add("Id", &ChannelData::Id).Add("Name", &ChannelData::Name).Add("Percent", &ChannelData::Percent)
        .Add("PercentOldUser", &ChannelData::PercentOldUser);
    return fields;
}

// A draw given to SetDraw comes first, then the engine's generator; with no engine a new Random
// serves this one call.
float ChannelDataManager::DrawValue() {
    float r = 0.f;
    if (draw_)
        r = draw_();
    else if (engine::Engine::Exists())
        r = engine::Engine::Instance().GetRandom().Value();
    else
        r = engine::Random().Value();
    EngineLog::Info(ChannelTag + "随机值：" + FloatToText(r));
    return r;
}

std::string ChannelDataManager::Fingerprint() const {
    std::string text;
    // Row order counts too, but an edit to PercentOldUser alone leaves the text unchanged.
    for (const auto& row : GetAllItem()) text += row->Name + FloatToText(row->Percent);
    return text;
}

bool ChannelDataManager::CheckChangeChannel() {
    // Later calls in the same run answer false without comparing, even if the first one found a
    // change.
    if (m_isCheckChangeChannel) return false;
    m_isCheckChangeChannel = true;
    std::string fingerprint = Fingerprint();
    std::string before = Prefs::GetString("ChannelString", "");
    // Stored whatever the outcome, so a change is reported once and the next start compares with
    // this table.
    Prefs::SetString("ChannelString", fingerprint);
    return fingerprint != before;
}

void ChannelDataManager::DistributeChannel(std::string& name) {
    const auto& rows = GetAllItem();
    if (rows.empty()) {
        // Without rows there is nothing to draw; the player stays without a channel.
        EngineLog::Error(ChannelTag + "the Channel table has no rows");
        name.clear();
        return;
    }
    float r = DrawValue();
    double sum = 0;
    // Stays chosen when the shares add up to less than the draw.
    const ChannelData* chosen = rows.front().get();
    for (const auto& row : rows) {
        // Running sum of shares: with 0.3, 0.3, 0.4 and a draw of 0.5 the sums are 0.3 and 0.6, so
        // the second row is taken.
        sum += row->Percent;
        EngineLog::Info(ChannelTag + "渠道名：" + row->Name + "比例：" + FloatToText(row->Percent));
        if (r <= sum) {
            chosen = row.get();
            break;
        }
    }
    name = chosen->Name;
    Prefs::SetString("OtherChannel", name);
    CheckChangeChannel();
    EngineLog::Info("[Channel Name]" + name);
}

void ChannelDataManager::DistributeChannelAgain(std::string& name) {
    float r = DrawValue();
    const auto& rows = GetAllItem();
    for (const auto& row : rows) {
        // Returns before anything is stored, leaving name as it was.
        if (row->Name == name && row->PercentOldUser > 0) return;  // the channel keeps its players
    }
    double sum = 0;
    for (const auto& row : rows) {
        // If the shares end below the draw, name keeps its old value: a total of 0.2 moves nobody
        // who draws 0.6.
        sum += row->PercentOldUser;
        EngineLog::Info(ChannelTag + "渠道名：" + row->Name + "比例：" + FloatToText(row->PercentOldUser));
        if (r <= sum) {
            name = row->Name;
            break;
        }
    }
    Prefs::SetString("OtherChannel", name);
    CheckChangeChannel();
    EngineLog::Info("[Channel Name]" + name);
}

std::string ChannelDataManager::CurrentApplicationVersion() const {
    return Prefs::GetString("CurrentApplicationVersion", "");
}
void ChannelDataManager::SetCurrentApplicationVersion(const std::string& version) const {
    Prefs::SetString("CurrentApplicationVersion", version);
}
bool ChannelDataManager::CheckSameVersion() const {
    return DataHooks::Instance().ApplicationVersion() == CurrentApplicationVersion();
}
void ChannelDataManager::RefreshCurrentVersion() const {
    SetCurrentApplicationVersion(DataHooks::Instance().ApplicationVersion());
}

void ChannelDataManager::ShowText() const {
    for (const auto& row : GetAllItem())
        EngineLog::Info(row->Name + ", " + FloatToText(row->Percent) + ", " + FloatToText(row->PercentOldUser));
}

std::string ChannelDataManager::GetChannel() {
    std::string name = Prefs::GetString("OtherChannel", "");
    if (name.empty()) {
        DistributeChannel(name);
        CheckChangeChannel();
        EngineLog::Info("[Channel Name]" + name);
        EngineLog::Info(ChannelTag + name + ",没有渠道，说明是新用户安装");
        RefreshCurrentVersion();
        return name;
    }
    if (!CheckChangeChannel()) return name;
    // The version is not refreshed in this branch because it already equals the stored one.
    if (CheckSameVersion()) {
        DistributeChannelAgain(name);
        EngineLog::Info(ChannelTag + name + ",版本相同，说明是修改渠道");
    } else {
        DistributeChannel(name);
        EngineLog::Info(ChannelTag + name + ",版本不同，说明是老用户升级");
        RefreshCurrentVersion();
    }
    EngineLog::Info("[Channel Name]" + name);
    return name;
}

}  // namespace game
