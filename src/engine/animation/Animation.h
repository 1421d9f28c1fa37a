#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays simple keyframed clips by name on its object's children (a lever, a camera
// move). One clip plays at a time; a clip that plays once stops on its last key.
class Animation : public Component {
public:
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    const AnimationClip* GetClip(std::string_view name) const;
    const std::vector<std::shared_ptr<const AnimationClip>>& Clips() const { return clips_; }

    // The default clip, played by Play() and on enable when playAutomatically is set.
    void SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }
    const std::string& DefaultClip() const { return defaultClip_; }
    bool playAutomatically = false;
    float speed = 1.f;

    // False (and an error logged) for an unknown clip.
    bool Play(std::string_view name);
    bool Play() { return Play(defaultClip_.empty() && !clips_.empty() ? clips_.front()->Name() : defaultClip_); }
    void Stop();
    bool IsPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view name) const { return playing_ && playing_->Name() == name; }
    float PlayTime() const { return time_; }
    // As written in the template (paths or inline clips), for copies.
    Json authoredClips;

    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::string defaultClip_;
    const AnimationClip* playing_ = nullptr;
    float time_ = 0.f;
};

}  // namespace engine
