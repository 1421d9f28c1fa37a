#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/core/EngineSystem.h"

namespace game {

// Hands the host's messages to the game objects they name, once per frame on the main
// thread. A message for an object or method nobody answers is logged and dropped.
class HostMessageRouter : public engine::EngineSystem {
public:
    using Handler = std::function<void(const std::string& argument)>;

    static void SetReceiver(const std::string& objectName, const std::string& methodName, Handler handler);
    static void ClearReceivers();
    // Delivers every message waiting now (messages posted while delivering wait a frame).
    static void DeliverPending();

    void EarlyUpdate() override { DeliverPending(); }

private:
    static std::map<std::pair<std::string, std::string>, Handler>& Receivers();
};

}  // namespace game
