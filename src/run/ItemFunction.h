#pragma once

#include <functional>
#include <map>
#include <unordered_map>

#include "foundation/Singleton.h"
#include "run/ItemType.h"

namespace game {

class Item;

// The moment at which an item behaviour runs.
enum class FCallbackType { FType_Init = 0, FType_Show = 1, FType_Enter = 2, FType_Hide = 3, FType_Exit = 4 };

// The registry of item behaviours by (moment, kind) and their dispatch. The behaviour
// table is installed by `behaviourTable`, which Init runs once, at the first map build.
class ItemFunction : public Singleton<ItemFunction> {
public:
    using TirggerLogicCallback = std::function<void(Item&)>;
    using GamblingMachineEndCallback = std::function<void()>;

    bool IsInit = false;
    int ReduceCount = 0;

    // Fills the registry (through Register) the first time Init runs.
    std::function<void(ItemFunction&)> behaviourTable;
    // Resets the money-level sweep for a new map; runs at every Init.
    std::function<void()> resetItemLevel;

    // At every map build, before any item is created.
    void Init();
    // False (and logged) when the moment already holds the kind.
    bool Register(ItemType _IType, TirggerLogicCallback TLCB, FCallbackType _FType);
    void RegisterInit(ItemType t, TirggerLogicCallback cb) { Register(t, std::move(cb), FCallbackType::FType_Init); }
    void RegisterShow(ItemType t, TirggerLogicCallback cb) { Register(t, std::move(cb), FCallbackType::FType_Show); }
    void RegisterEnter(ItemType t, TirggerLogicCallback cb) { Register(t, std::move(cb), FCallbackType::FType_Enter); }
    void RegisterHide(ItemType t, TirggerLogicCallback cb) { Register(t, std::move(cb), FCallbackType::FType_Hide); }
    void RegisterExit(ItemType t, TirggerLogicCallback cb) { Register(t, std::move(cb), FCallbackType::FType_Exit); }

    void InitCallBack(Item& _item) const { Dispatch(FCallbackType::FType_Init, _item); }
    void TirggerShow(Item& _item) const { Dispatch(FCallbackType::FType_Show, _item); }
    void TirggerEnter(Item& _item) const { Dispatch(FCallbackType::FType_Enter, _item); }
    void TirggerExit(Item& _item) const { Dispatch(FCallbackType::FType_Exit, _item); }

    size_t RegisteredCount(FCallbackType moment) const;
    // Back to an empty registry without a table (tests).
    void Clear();

private:
    void Dispatch(FCallbackType moment, Item& item) const;

    std::map<FCallbackType, std::unordered_map<ItemType, TirggerLogicCallback>> m_CallbackDict;
};

}  // namespace game
