/*
 * Declares the table rows for cars, skins and playable characters, with the managers that look
 * them up. Table values are plain fields, while the unlocked state is reached through const
 * methods, so it can also be changed on the const rows that Find returns. The car and skin
 * managers fill a FirstIdIndex in OnLoaded, and their lookups and lists read from that index
 * alone. ActorDataManager keeps no such index and adds the choice of the character in use and of
 * the next one to offer.
 */
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/TableFields.h"
#include "data/LoadedTableManager.h"

namespace game {

// A car the runner can park at the end ladder ("ActorData_Car").
class ActorDataCarData : public ITableItem {
public:
    int Id = 0;
    std::string Model;
    std::string IconImage;
    int MaterialName = 0;
    int LockType = 0;  // 0 free, 1 diamonds
    int LockNum = 0;
    int DiamondAddPercent = 0;

    static const TableFields<ActorDataCarData>& Fields();
    int Key() const override { return Id; }
    bool IsUnLock() const;
    // Const because no field of the row changes; the unlocked state is not held in the row.
    void SetIsUnLock(bool value) const;
};

// A skin item for one money level ("ActorData_Character").
class ActorDataCharacterData : public ITableItem {
public:
    int Id = 0;
    int Rank = 0;  // money level 1..4
    int Model = 0;
    std::string IconImage;
    std::string MaterialName;
    int LockType = 0;
    int LockNum = 0;
    int DiamondAddPercent = 0;

    static const TableFields<ActorDataCharacterData>& Fields();
    int Key() const override { return Id; }
    bool IsUnLock() const;
    void SetIsUnLock(bool value) const;
};

// A playable character ("ActorData").
class ActorData : public ITableItem {
public:
    int Id = 0;
    std::string Decription;
    std::string Name;
    std::string Model;
    std::string IconImage;
    int LockType = 0;
    int LockNum = 0;
    float Radius = 0;
    float HeightOffset = 0;
    float DiamondAddPercent = 0;
    int NeedReviewRotate = 0;
    int IconNeedChangeSize = 0;
    std::string IconSize;
    std::string IconPosition;

    static const TableFields<ActorData>& Fields();
    int Key() const override { return Id; }
    // Exactly 1 means yes; 0 and every other number mean no.
    bool NeedReviewRotateState() const { return NeedReviewRotate == 1; }
    bool IconNeedChangeSizeState() const { return IconNeedChangeSize == 1; }
    engine::Vec2 IconSizeState() const;
    engine::Vec2 IconPositionState() const;
    int UnLockType() const { return LockType; }
    // Free, membership, unlock-all-skins, or stored 1.
    bool IsUnlock() const;
    void SetIsUnlock(bool value) const;
};

// Rows by id where the first row of an id wins, beside the rows in file order.
template <class Row>
class FirstIdIndex {
public:
    // Clears both containers first, so a second load leaves no pointers to earlier rows.
    // try_emplace ignores an id that is already present: for ids 5, 7, 5 All() holds three rows
    // and Find(5) gives the first.
    void Build(const TableRows<Row>& rows) {
        byId_.clear();
        all_.clear();
        for (const auto& row : rows) {
            all_.push_back(row.get());
            byId_.try_emplace(row->Key(), row.get());
        }
    }
    // Gives nullptr for an unknown id, so callers must check the result.
    const Row* Find(int id) const {
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : it->second;
    }
    const std::vector<Row*>& All() const { return all_; }

private:
    // Pointers here and in all_ are not owned; they stay valid only as long as the rows given to
    // Build.
    std::unordered_map<int, Row*> byId_;
    std::vector<Row*> all_;
};

class ActorDataCarDataManager : public LoadedTableManager<ActorDataCarData, ActorDataCarDataManager> {
public:
    ActorDataCarDataManager() = default;
    std::string TableName() const override;
    const ActorDataCarData* Find(int id) const { return index_.Find(id); }
    const std::vector<ActorDataCarData*>& ActorDataCarDadas() const { return index_.All(); }

private:
    // Until this has run, Find gives nullptr and the list is empty.
    void OnLoaded() override { index_.Build(GetAllItem()); }
    FirstIdIndex<ActorDataCarData> index_;
};

class ActorDataCharacterDataManager : public LoadedTableManager<ActorDataCharacterData, ActorDataCharacterDataManager> {
public:
    ActorDataCharacterDataManager() = default;
    std::string TableName() const override;
    const ActorDataCharacterData* Find(int id) const { return index_.Find(id); }
    const std::vector<ActorDataCharacterData*>& ActorDataCharacterDadas() const { return index_.All(); }

private:
    // Same order as for cars: rows first, then the index over them.
    void OnLoaded() override { index_.Build(GetAllItem()); }
    FirstIdIndex<ActorDataCharacterData> index_;
};

class ActorDataManager : public TableManager<ActorData, ActorDataManager> {
public:
    static constexpr int kDefaultCharacter = 3001;
    ActorDataManager() = default;
    std::string TableName() const override { return "ActorData"; }
    // The stored character when it is unlocked, else 3001.
    int PlayerIdInUse() const;
    void SetPlayerIdInUse(int id) const;
    // The character offered after `times` offers, or none.
    const ActorData* GetNextUnlockItem(int times) const;
};

}  // namespace game
