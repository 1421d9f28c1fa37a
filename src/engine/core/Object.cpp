/*
 * Hands each object the next id, counting from 1, and ends its lifetime when destroyed, so handles
 * read null.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
int NextInstanceId() {
    static int next = 0;
    return ++next;
}
}  // namespace

Object::Object(std::string name)
    : name_(std::move(name)), instanceId_(NextInstanceId()), lifetime_(std::make_shared<Lifetime>()) {}

Object::~Object() { lifetime_->alive = false; }

}  // namespace engine
