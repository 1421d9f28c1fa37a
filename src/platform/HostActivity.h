#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class HostObject;

// A value crossing the bridge to the host application, as the phone side passes them.
using HostValue = std::variant<std::monostate, bool, int32_t, int64_t, std::string,
                               std::vector<int64_t>, std::shared_ptr<HostObject>>;

// Raised by a host object for an unknown method or bad arguments; callers on the
// game side catch it so a host fault never takes the game down.
class HostCallError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An object on the host side whose methods are called by name.
class HostObject {
public:
    virtual ~HostObject() = default;
    virtual HostValue Call(std::string_view method, std::span<const HostValue> args) = 0;
    // The object's text form, as the host prints it in diagnostics.
    virtual std::string ToString() const = 0;
};

// The host activity: instance methods, static methods of its class, and the default
// locale's country (what the host runtime's locale reports; empty when it has none).
class HostActivity : public HostObject {
public:
    virtual HostValue CallStatic(std::string_view method, std::span<const HostValue> args) = 0;
    virtual std::string LocaleCountry() const = 0;
    // Total memory of the device in megabytes; decides the device class.
    virtual int SystemMemoryMegabytes() const = 0;
    // The device's model name, as the analytics report it ("brand").
    virtual std::string DeviceModel() const = 0;
};

// Typed reads of a host result; a result of another type is a host fault.
template <class T>
T HostResultAs(const HostValue& value, std::string_view method) {
    if (const T* typed = std::get_if<T>(&value)) return *typed;
    if constexpr (std::is_same_v<T, int64_t>) {
        if (const int32_t* narrow = std::get_if<int32_t>(&value)) return *narrow;
    }
    throw HostCallError("host method " + std::string(method) + " returned an unexpected type");
}

}  // namespace platform
