#pragma once

#include <memory>

namespace game {

// A plain-object singleton: made with T's parameterless constructor on first access and
// kept for the rest of the process. Main thread only, so no lock.
// Instance() makes it when absent and is never null; Find() never makes it.
// When T has a public AfterCreate(), it runs right after construction, so work that
// needs T's virtual functions (which a base constructor cannot reach) happens there.
template <class T>
class Singleton {
public:
    static T& Instance() {
        std::unique_ptr<T>& instance = Storage();
        if (!instance) {
            instance.reset(new T());
            if constexpr (requires(T& t) { t.AfterCreate(); }) instance->AfterCreate();
        }
        return *instance;
    }
    // The made one, or null before the first Instance().
    static T* Find() { return Storage().get(); }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static std::unique_ptr<T>& Storage() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

}  // namespace game
