#pragma once

#include <memory>

#include "foundation/Singleton.h"
#include "platform/HostActivity.h"

namespace game {

// Holds the host activity the game talks to. The app installs its host at start-up;
// without one, the desktop host is made from the environment on first use.
class HostServices : public Singleton<HostServices> {
public:
    const std::shared_ptr<platform::HostActivity>& Activity();
    void SetActivity(std::shared_ptr<platform::HostActivity> activity) { activity_ = std::move(activity); }

private:
    std::shared_ptr<platform::HostActivity> activity_;
};

}  // namespace game
