#pragma once

#include <functional>

namespace platform {

// The phone's permission to track the player across applications. Statuses: not
// determined 0, restricted 1, denied 2, authorised 3.
class TrackingAuthorization {
public:
    virtual ~TrackingAuthorization() = default;
    virtual int Status() const = 0;
    // Shows the system prompt; the answer comes back through `answered` with the new status.
    virtual void Request(std::function<void(int status)> answered) = 0;
};

// A desktop has no such prompt: the request is answered at once with a set status.
class DesktopTrackingAuthorization final : public TrackingAuthorization {
public:
    explicit DesktopTrackingAuthorization(int answer = 3) : answer_(answer) {}
    int Status() const override { return status_; }
    void Request(std::function<void(int)> answered) override {
        ++requests_;
        status_ = answer_;
        if (answered) answered(status_);
    }
    int Requests() const { return requests_; }

private:
    int answer_;
    int status_ = 0;
    int requests_ = 0;
};

}  // namespace platform
