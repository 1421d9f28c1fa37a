#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/MonoSingleton.h"

namespace game {

// Runs the start-up update and steps the resource queue every frame; it lives across
// scenes, so downloads go on in the background while the player plays.
class UpdateHelper : public MonoSingleton<UpdateHelper> {
public:
    static constexpr float kBudgetSeconds = 5.f;

    std::vector<std::function<void()>> OnDownLoadFinish;

    void BeginUpdate(std::string remoteUrl, std::vector<std::string> resGroup, int maxTaskCount, bool checkUpdate);
    void DownLoadFinish();
    bool IsWaiting() const { return waiting_; }
    void Update() override;

private:
    engine::Routine UpdateRoutine();
    void OnInitialised();

    bool waiting_ = false;
};

}  // namespace game
