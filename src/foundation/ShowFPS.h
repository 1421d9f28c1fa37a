#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "foundation/Singleton.h"

namespace game {

// Where the measured frame rate is shown. The UI layer sits above this one, so it installs
// a writer for its frame-rate item; without one the text under the object named
// kObjectName is looked up through the engine.
class FrameRateText : public Singleton<FrameRateText> {
public:
    using Writer = std::function<void(const std::string&)>;
    static constexpr std::string_view kObjectName = "UIFps";

    // An empty writer goes back to the lookup by name.
    void Install(Writer writer) { writer_ = std::move(writer); }
    // False when there is neither a writer nor a text to write to.
    bool Write(const std::string& text) const;

private:
    Writer writer_;
};

// Measures the frame rate every f_UpdateInterval seconds of real time and, while the
// developer switch is on, shows it with two decimals.
class ShowFPS : public engine::Component {
public:
    void Start() override;
    void Update() override;

    float Fps() const { return f_Fps; }

    float f_UpdateInterval = 0.5f;

private:
    float f_LastInterval = 0;
    int i_Frames = 0;
    float f_Fps = 0;
};

}  // namespace game
