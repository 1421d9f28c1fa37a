/*
 * Keeps the handlers in one table shared by the whole process, keyed by object and method name, so
 * setting a pair again replaces its handler.
 */
#include "usersongs/HostMessageRouter.h"

#include "foundation/EngineLog.h"
#include "platform/HostMessages.h"

namespace game {

std::map<std::pair<std::string, std::string>, HostMessageRouter::Handler>& HostMessageRouter::Receivers() {
    static std::map<std::pair<std::string, std::string>, Handler> receivers;
    return receivers;
}

void HostMessageRouter::SetReceiver(const std::string& objectName, const std::string& methodName, Handler handler) {
    Receivers()[{objectName, methodName}] = std::move(handler);
}

void HostMessageRouter::ClearReceivers() { Receivers().clear(); }

void HostMessageRouter::DeliverPending() {
    auto& messages = platform::HostMessages::Instance();
    // The count is read once before the loop, so a handler that posts a message cannot keep this
    // loop running.
    for (size_t count = messages.Pending(); count > 0; --count) {
        auto message = messages.Take();
        if (!message) return;
        auto it = Receivers().find({message->objectName, message->methodName});
        // Calling an empty std::function would throw, so it counts as no receiver.
        if (it == Receivers().end() || !it->second) {
            EngineLog::Warning("host message " + message->methodName + " for " + message->objectName + " has no receiver");
            continue;
        }
        it->second(message->argument);
    }
}

}  // namespace game
