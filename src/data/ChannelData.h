#pragma once

#include <functional>
#include <string>

#include "foundation/TableFields.h"
#include "foundation/TableManager.h"

namespace game {

// One bucket of the A/B test ("Channel").
class ChannelData : public ITableItem {
public:
    int Id = 0;
    std::string Name;
    float Percent = 0;         // share of new players
    float PercentOldUser = 0;  // share of existing players moved on a table change

    static const TableFields<ChannelData>& Fields();
    int Key() const override { return Id; }
};

// Puts the installation into a channel on its first start and re-draws it when the table
// changes between two starts.
class ChannelDataManager : public TableManager<ChannelData, ChannelDataManager> {
public:
    using Draw = std::function<float()>;

    ChannelDataManager() = default;
    std::string TableName() const override { return "Channel"; }

    std::string GetChannel();
    void DistributeChannel(std::string& name);
    void DistributeChannelAgain(std::string& name);
    bool CheckChangeChannel();
    std::string CurrentApplicationVersion() const;
    void SetCurrentApplicationVersion(const std::string& version) const;
    bool CheckSameVersion() const;
    void RefreshCurrentVersion() const;
    void ShowText() const;
    // The table's fingerprint: each row's name and Percent, invariant number text.
    std::string Fingerprint() const;

    // The random draw in [0, 1]; the engine's generator unless replaced (tests).
    void SetDraw(Draw draw) { draw_ = std::move(draw); }
    // A new application run: the table check may run again.
    void ResetRunState() { m_isCheckChangeChannel = false; }

    bool m_isCheckChangeChannel = false;
    const std::string ChannelTag = "[NewChannel] ";

private:
    float DrawValue();
    Draw draw_;
};

}  // namespace game
