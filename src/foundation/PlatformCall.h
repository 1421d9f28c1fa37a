#pragma once

#include <memory>
#include <string>

#include "foundation/Singleton.h"

namespace game {

// Platform questions of the shared game library.
class IPlatformCall {
public:
    virtual ~IPlatformCall() = default;
    virtual void SetOpenAdWaitTime(int seconds) = 0;
    virtual std::string GetCountryCode() = 0;
};

// On a host device (the phone, or the desktop standing in for it): the locale's country.
class PlatformCallHost final : public IPlatformCall {
public:
    void SetOpenAdWaitTime(int) override {}
    std::string GetCountryCode() override;
};

class PlatformCalliOS final : public IPlatformCall {
public:
    void SetOpenAdWaitTime(int) override {}
    std::string GetCountryCode() override { return {}; }
};

class PlatformCallEditor final : public IPlatformCall {
public:
    void SetOpenAdWaitTime(int) override {}
    std::string GetCountryCode() override { return "Error"; }
};

enum class RuntimePlatform { Host, IPhone, Editor };

class PlatformCallMgr : public Singleton<PlatformCallMgr> {
public:
    PlatformCallMgr() : PlatformCallMgr(RuntimePlatform::Host) {}
    explicit PlatformCallMgr(RuntimePlatform platform);
    IPlatformCall& PlatformCall() { return *m_platformCall; }

private:
    std::unique_ptr<IPlatformCall> m_platformCall;
};

}  // namespace game
