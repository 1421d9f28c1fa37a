#pragma once

#include "foundation/TableManager.h"

namespace game {

// A table manager that rebuilds its own lookups after every load (creation, Init, Reload),
// so they never point at rows of an earlier load.
template <class TData, class TManager>
class LoadedTableManager : public TableManager<TData, TManager> {
    using Base = TableManager<TData, TManager>;

public:
    void AfterCreate() {
        Base::AfterCreate();
        OnLoaded();
    }
    void Init() {
        Base::Init();
        OnLoaded();
    }
    void Reload() {
        Base::Reload();
        OnLoaded();
    }

protected:
    virtual void OnLoaded() {}
};

}  // namespace game
