/*
 * Picks the platform implementation once, at construction, and reads the country code for the host
 * one.
 */
#include "foundation/PlatformCall.h"

#include <exception>

#include "foundation/EngineLog.h"
#include "foundation/HostServices.h"

namespace game {

std::string PlatformCallHost::GetCountryCode() {
    try {
        return HostServices::Instance().Activity()->LocaleCountry();
    } catch (const std::exception& error) {
        // The failure is logged and turned into the text "Error", which the editor implementation
        // also returns, so callers get a value instead of an exception.
        EngineLog::Error(std::string("locale country unavailable: ") + error.what());
        return "Error";
    }
}

PlatformCallMgr::PlatformCallMgr(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Host: m_platformCall = std::make_unique<PlatformCallHost>(); break;
        case RuntimePlatform::IPhone: m_platformCall = std::make_unique<PlatformCalliOS>(); break;
        case RuntimePlatform::Editor: m_platformCall = std::make_unique<PlatformCallEditor>(); break;
    }
}

}  // namespace game
