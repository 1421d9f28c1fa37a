/*
 * Hands out the installed host activity; the first call that finds none makes a desktop host and
 * keeps it for later calls.
 */
#include "foundation/HostServices.h"

#include "foundation/FileUtility.h"
#include "platform/DesktopHostActivity.h"

namespace game {

const std::shared_ptr<platform::HostActivity>& HostServices::Activity() {
    if (!activity_) {
        activity_ = std::make_shared<platform::DesktopHostActivity>(
            platform::DesktopHostSettings::FromEnvironment(FileUtility::PersistentDataPath()));
    }
    return activity_;
}

}  // namespace game
