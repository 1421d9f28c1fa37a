#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

// Shared between an object and every handle to it; flips once when the object dies.
struct Lifetime {
    bool alive = true;
};

// Base of everything that lives in a scene: game objects and components.
class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return instanceId_; }
    bool IsAlive() const { return lifetime_->alive; }
    const std::shared_ptr<Lifetime>& GetLifetime() const { return lifetime_; }

protected:
    // Called once when the object is really destroyed; handles read null afterwards.
    void MarkDead() { lifetime_->alive = false; }

private:
    std::string name_;
    int instanceId_;
    std::shared_ptr<Lifetime> lifetime_;
};

// A weak handle: reads as null once its object is destroyed, never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object), lifetime_(object ? object->GetLifetime() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return (lifetime_ && lifetime_->alive) ? object_ : nullptr; }
    T* operator->() const {
        T* p = Get();
        assert(p && "dereferencing a destroyed or null object");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    // True when the handle was set and its object is gone (not the same as never set).
    bool IsDestroyed() const { return lifetime_ && !lifetime_->alive; }
    void Reset() { object_ = nullptr; lifetime_.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* object_ = nullptr;
    std::shared_ptr<const Lifetime> lifetime_;
};

}  // namespace engine
