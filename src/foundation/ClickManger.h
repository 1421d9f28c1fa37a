#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "foundation/MonoSingleton.h"

namespace game {

// An action without arguments that handlers join and leave by id.
class ActionEvent {
public:
    using Handler = std::function<void()>;

    int Subscribe(Handler handler) {
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void Unsubscribe(int id) { std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; }); }
    bool HasSubscribers() const { return !handlers_.empty(); }
    // From a copy, so a handler may leave or join while it runs.
    void Raise() const {
        auto handlers = handlers_;
        for (const auto& [id, handler] : handlers) handler();
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

// Raises PointDownEvent in the frame the primary mouse button or a touch goes down.
class ClickManger : public MonoSingleton<ClickManger> {
public:
    void Update() override;

    ActionEvent PointDownEvent;
};

}  // namespace game
