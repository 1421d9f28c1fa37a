#include "resources/UpdateHelper.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "foundation/Constants.h"
#include "foundation/GameLog.h"
#include "resources/ResmgrNative.h"

namespace game {

void UpdateHelper::BeginUpdate(std::string remoteUrl, std::vector<std::string> resGroup, int maxTaskCount,
                               bool checkUpdate) {
    waiting_ = true;
    // The queue outlives this helper (a later helper steps it on): its answers hold a weak
    // handle and do nothing once the helper is gone.
    engine::Ref<UpdateHelper> self(this);
    ResmgrNative::Instance().BeginInit(
        std::move(remoteUrl),
        [self](std::optional<std::string>) {
            if (self) self->OnInitialised();
        },
        std::move(resGroup), maxTaskCount, checkUpdate);
    StartRoutine(UpdateRoutine());
}

engine::Routine UpdateHelper::UpdateRoutine() {
    float budget = kBudgetSeconds;
    while (waiting_ && budget > 0.f) {
        budget -= engine::Time::UnscaledDeltaTime();
        co_await engine::NextFrame();
    }
    DownLoadFinish();
}

void UpdateHelper::OnInitialised() {
    ResmgrNative& manager = ResmgrNative::Instance();
    // The main group updates at start-up; the other loads its server-only files on demand,
    // but its changed files are fetched here too: loads keep reading a readable copy, so a
    // changed chart or cover would otherwise never be replaced.
    std::vector<ResInfoPtr> needed = manager.GetNeedDownloadRes({std::string(Const::RES_GROUP)});
    for (const ResInfoPtr& record : manager.GetNeedDownloadRes({std::string(Const::RES_GROUP1)}))
        if (record->state != ResState_UseRemote) needed.push_back(record);
    for (const ResInfoPtr& record : needed) {
        manager.DownloadRecord(record, [](const ResInfoPtr&, std::optional<std::string> failure, const std::string&) {
            if (failure) GameLog::Info(*failure);
        }, nullptr, true);
    }
    manager.WaitForTaskFinish([self = engine::Ref<UpdateHelper>(this)] {
        if (!self) return;
        self->waiting_ = false;
        GameLog::Debug("(ResmgrNative)Finish Update ");
    });
}

void UpdateHelper::DownLoadFinish() {
    std::vector<std::function<void()>> listeners = OnDownLoadFinish;
    for (auto& listener : listeners) {
        if (listener) listener();
    }
}

void UpdateHelper::Update() { ResmgrNative::Instance().Update(engine::Time::UnscaledDeltaTime()); }

}  // namespace game
