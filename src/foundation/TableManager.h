#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/EngineLog.h"
#include "foundation/Singleton.h"
#include "foundation/TableParser.h"

namespace game {

// One row of a configuration table. A key of 0 leaves the row unindexed.
class ITableItem {
public:
    virtual ~ITableItem() = default;
    virtual int Key() const = 0;
};

class ITableManager {
public:
    virtual ~ITableManager() = default;
    virtual std::string TableName() const = 0;
    // The rows, untyped.
    virtual std::vector<std::shared_ptr<ITableItem>> TableData() const = 0;
};

// A configuration table loaded once when its manager is made, rows in file order and
// indexed by key. A table that is missing or has a bad cell is logged and gives an
// empty manager, which is kept.
//
//   class SongDataManager : public TableManager<SongData, SongDataManager> {
//   public:
//       std::string TableName() const override { return "SongData"; }
//   };
template <class TData, class TManager>
class TableManager : public Singleton<TManager>, public ITableManager {
public:
    // Runs once, right after the singleton is made, so TableName() reaches the manager.
    void AfterCreate() { LoadAndIndex(true); }

    void Init() {
        if (m_inited) return;
        LoadAndIndex(true);
        m_inited = true;
    }
    void Reload() { LoadAndIndex(false); }

    TData* GetItem(int key) const {
        auto it = mKeyItemMap.find(key);
        return it == mKeyItemMap.end() ? nullptr : mItemArray[it->second].get();
    }
    std::shared_ptr<TData> GetItemShared(int key) const {
        auto it = mKeyItemMap.find(key);
        return it == mKeyItemMap.end() ? nullptr : mItemArray[it->second];
    }
    bool ContainsItem(int key) const { return mKeyItemMap.contains(key); }
    const TableRows<TData>& GetAllItem() const { return mItemArray; }
    int GetAllCount() const { return static_cast<int>(mItemArray.size()); }

    std::vector<std::shared_ptr<ITableItem>> TableData() const override {
        return {mItemArray.begin(), mItemArray.end()};
    }

protected:
    TableManager() = default;
    // Called once for every keyed row as it is indexed.
    virtual void OperateData(TData&) {}

private:
    void LoadAndIndex(bool operate) {
        std::optional<TableRows<TData>> rows = TableParser::Parse<TData>(TableName());
        if (!rows) {
            EngineLog::Error("Table paser err: " + TableName() + " is null.");
            rows.emplace();
        }
        mItemArray = std::move(*rows);
        mKeyItemMap.clear();
        for (size_t i = 0; i < mItemArray.size(); ++i) {
            int key = mItemArray[i]->Key();
            if (key == 0) continue;
            mKeyItemMap[key] = i;
            if (operate) OperateData(*mItemArray[i]);
        }
    }

    TableRows<TData> mItemArray;
    std::unordered_map<int, size_t> mKeyItemMap;
    bool m_inited = false;
};

}  // namespace game
